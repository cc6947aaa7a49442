/*
 * Fills a new database with a fixed catalogue and then invents visits that book from it. The
 * catalogue has to be committed first, because the visit maker reads the tests once, when it is
 * constructed, and afterwards works from that list alone. Visits are only built in memory; saving
 * them is left to the caller. Each random choice comes from a seeded generator, so adding,
 * removing or reordering a draw changes all the data drawn after it.
 */
#include "labdata.h"

#include "platform/db/connection.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace lab::bench {

using lab::db::Connection;
using lab::text::Currency;

namespace {

const char *const categoryNames[Categories] = {
    "Haematology", "Clinical Chemistry", "Serology", "Microbiology", "Histopathology",
    "Cytology", "Urine Analysis", "Stool Analysis", "Hormones", "Immunology",
    "Coagulation", "Blood Bank", "Tumour Markers", "Molecular Biology", "Special Chemistry",
};

const char *const testWords[] = {
    "Haemoglobin", "Glucose", "Cholesterol", "Bilirubin", "Albumin", "Creatinine", "Urea", "Calcium",
    "Potassium", "Sodium", "Ferritin", "Antibody", "Antigen", "Culture", "Smear", "Profile",
    "Level", "Screen", "Panel", "Ratio",
};

// Result sheets of some tests: the first tests of the first categories.
const char *const fixedFormats[] = {"tblCbc", "tblProTime", "tblLFT", "tblLipdsProfile", "tblWidal",
                                     "tblCulture", "tblHisto", "tblCytology", "tblUrine", "tblStool"};

const char *const maleNames[] = {"Bilal", "Usman", "Hamza", "Ali", "Omar", "Imran", "Tariq", "Kamran"};
const char *const femaleNames[] = {"Amina", "Sara", "Fatima", "Ayesha", "Zainab", "Maryam", "Hina", "Sana"};
const char *const surnames[] = {"Khan", "Ahmed", "Malik", "Hussain", "Sheikh", "Butt", "Qureshi", "Raza",
                                "Siddiqui", "Chaudhry", "Iqbal", "Aslam"};
const char *const discountReasons[] = {"Staff", "Poor patient", "Relative", "Doctor's request", "Repeat test"};

// N is deduced from the array, so a list can grow or shrink without any other change; bounded()
// leaves out its upper limit, which keeps the index within 0 to N - 1.
template<typename T, size_t N>
QString pick(QRandomGenerator &random, T (&list)[N])
{
    return QString::fromUtf8(list[random.bounded(int(N))]);
}

QString personName(QRandomGenerator &random, bool male = true)
{
    return (male ? pick(random, maleNames) : pick(random, femaleNames)) + QLatin1Char(' ') + pick(random, surnames);
}

// Drops the fraction, then rounds to the nearest multiple of 50 with halves going up: 185 gives
// 210 / 50 = 4, so 200, while 175 also gives 200 and anything below 25 gives 0. Meant for amounts
// that are not negative.
Currency roundedTo50(Currency amount)
{
    return Currency::fromLong((amount.raw() / Currency::Scale + 25) / 50 * 50);
}

} // namespace

void addReferenceData(Connection &c, QRandomGenerator &random)
{
    lab::db::Transaction transaction(c);
    c.execute(QStringLiteral(R"(UPDATE "SysValues" SET "LabName" = 'City Diagnostic Laboratory', )"
                             R"("AddressLine1" = '12 Hospital Road', "AddressLine3" = 'Phone 042-1234567')"));

    // Runs on across the categories, so ids are unique from 1 to 300 and the second category
    // starts at 21.
    int testId = 0;
    for (int category = 0; category < Categories; ++category) {
        const QString categoryId = QStringLiteral("%1").arg(category + 1, 3, 10, QLatin1Char('0'));
        c.execute(QStringLiteral(R"(INSERT INTO "TestCategory" ("CategoryId", "CategoryName") VALUES (?, ?))"),
                  {categoryId, QString::fromUtf8(categoryNames[category])});
        for (int i = 0; i < TestsPerCategory; ++i) {
            ++testId;
            // Only the first test of each of the first ten categories gets a result sheet. Its
            // unit and limits stay null, and the non-null FixFormatFrom is what the visit maker
            // later recognises it by.
            const bool fixed = i == 0 && category < int(std::size(fixedFormats));
            // The category's first word, a test word and a running number: test 22 becomes
            // "Clinical Glucose 1". The number would reach 2 only with more tests in a category
            // than there are words.
            const QString name = QStringLiteral("%1 %2 %3")
                                     .arg(QString::fromUtf8(categoryNames[category]).section(QLatin1Char(' '), 0, 0),
                                          QString::fromUtf8(testWords[i % std::size(testWords)]))
                                     .arg(i / int(std::size(testWords)) + 1);
            c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "Value", "Normals", )"
                                     R"("ResultMin", "ResultMax", "CategoryId", "TestNotes", "Sample", "Performed", )"
                                     R"("Report", "FixFormatFrom") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                      {testId, name, 100 + 50 * random.bounded(60), fixed ? QVariant() : QVariant(QStringLiteral("mg/dl")),
                       QStringLiteral("Adults: 10 - 50\r\nChildren: 5 - 40"), fixed ? QVariant() : QVariant(10.0),
                       fixed ? QVariant() : QVariant(50.0), categoryId, QStringLiteral("Sample before 10 AM"),
                       QStringLiteral("Blood"), QStringLiteral("Daily"), QStringLiteral("Same day"),
                       fixed ? QVariant(QString::fromUtf8(fixedFormats[category])) : QVariant()});
            if (!fixed && i < 4)
                for (const char *key : {"N", "P"})
                    c.execute(QStringLiteral(R"(INSERT INTO "TestsHotKeys" ("TestId", "HotKey", "HotKeyText") VALUES (?, ?, ?))"),
                              {testId, QString::fromLatin1(key),
                               QString::fromLatin1(*key == 'N' ? "Negative" : "Positive")});
        }
    }

    // Id 0 stands for no referral, so visits draw their consultant from 1 upwards.
    for (int id = 0; id < Consultants; ++id)
        c.execute(QStringLiteral(R"(INSERT INTO "Consultant" ("ConsultantId", "Name", "Notes") VALUES (?, ?, ?))"),
                  {id, id == 0 ? QStringLiteral("SELF No Referal") : QString(QStringLiteral("Dr. ") + personName(random)),
                   QStringLiteral("Clinic %1").arg(id % 40)});
    for (int id = 1; id <= Customers; ++id)
        c.execute(QStringLiteral(R"(INSERT INTO "Customers" ("CustomerId", "Title", "Doctor", "City", "Phone", "Amount") VALUES (?, ?, ?, ?, ?, 0))"),
                  {id, QStringLiteral("%1 Hospital %2").arg(pick(random, surnames)).arg(id),
                   QString(QStringLiteral("Dr. ") + pick(random, surnames)), QStringLiteral("Lahore"),
                   QStringLiteral("042-%1").arg(5000000 + id)});
    // The order matters: visits work out the employee from the shift, expecting ids 1 and 2 in
    // shift 1, 3 and 4 in shift 2, 5 and 6 in shift 3.
    for (int shift = 1; shift <= 3; ++shift)
        for (int i = 0; i < 2; ++i)
            c.execute(QStringLiteral(R"(INSERT INTO "Employees" ("Name", "ShiftId", "DateHired") VALUES (?, ?, '2020-01-01 00:00:00'))"),
                      {personName(random, i == 0), shift});
    transaction.commit();
}

VisitMaker::VisitMaker(Connection &c, quint32 seed)
    : m_random(seed)
{
    // The fixed order lets one seed pick the same tests on each run, since visits choose by
    // position in this list.
    const auto rows = c.query(QStringLiteral(R"(SELECT "TestId", "TestName", "Rate", "FixFormatFrom" FROM "Tests" ORDER BY "TestId")"));
    for (const auto &row : rows.rows)
        m_tests.push_back({row[0].toInt(), row[1].toString(), *Currency::parse(row[2].toString()), !row[3].isNull()});
}

QList<Visit> VisitMaker::day(QDate day, int count)
{
    QList<int> seconds;
    for (int i = 0; i < count; ++i)
        seconds << 8 * 3600 + m_random.bounded(15 * 3600 + 1800); // 08:00 to 23:30
    // Entries are saved in list order, so sorting makes their serials follow the clock as at a
    // real counter.
    std::sort(seconds.begin(), seconds.end());
    QList<Visit> visits;
    for (int s : seconds)
        visits << one(day, QTime(0, 0).addSecs(s));
    return visits;
}

Visit VisitMaker::one(QDate day, QTime time)
{
    Visit v;
    v.time = time;
    // Shift 1 ends at 14:00 and shift 2 at 20:00; a visit at exactly 14:00 already belongs to
    // shift 2.
    const int shift = time.hour() < 14 ? 1 : time.hour() < 20 ? 2 : 3;
    v.context = {day, shift, 2 * shift - 1 + m_random.bounded(2), 0};

    // Most visits book one to three tests; a few book up to eight.
    const double u = m_random.generateDouble();
    // Squaring u favours small counts: 0.3 gives 1 test, 0.5 gives 3 and 0.9 gives 7. About 61
    // visits in a hundred stay at three or fewer.
    const int count = std::min(8, 1 + int(8 * u * u));
    QSet<int> chosen;
    Currency total;
    // Draws again on a repeat, so no test is booked twice in a visit. The catalogue must hold at
    // least eight tests, or this might never end.
    while (chosen.size() < count) {
        const Test &test = m_tests[m_random.bounded(int(m_tests.size()))];
        if (chosen.contains(test.id))
            continue;
        chosen << test.id;
        v.lines << reception::EntryLine{test.id, test.name, test.rate, QString()};
        total += test.rate;
    }

    auto &f = v.fields;
    f.male = m_random.bounded(2) == 1;
    f.patientName = personName(m_random, f.male);
    f.fName = (f.male ? QStringLiteral("S/O ") : QStringLiteral("D/O ")) + pick(m_random, maleNames);
    f.age = QString::number(1 + m_random.bounded(85));
    if (m_random.bounded(10) < 7)
        f.phone = QStringLiteral("03%1").arg(100000000 + m_random.bounded(900000000));
    f.reportDateTime = QDateTime(day.addDays(m_random.bounded(3)), QTime(17, 0));
    if (m_random.bounded(5) == 0)
        f.customerId = 1 + m_random.bounded(Customers);
    if (m_random.bounded(10) < 6)
        f.referedBy = QString::number(1 + m_random.bounded(Consultants - 1));
    f.amountTotal = total;
    // One visit in ten gets about a tenth off: a total of 1850 gives 185, rounded to 200.
    if (m_random.bounded(10) == 0) {
        f.discAmount = roundedTo50(total / 10);
        f.discountReason = pick(m_random, discountReasons);
        f.discountGivenBy = QStringLiteral("Manager");
    }
    if (m_random.bounded(30) == 0)
        f.otherCharges = Currency::fromLong(100);
    // Paid and due must add up to this. With a total of 1850, a discount of 200 and charges of
    // 100, 1750 is owed; a part payment is 875 rounded to 900, leaving 850 due.
    const Currency owed = total - f.discAmount + f.otherCharges;
    // Customer visits pay nothing here, so the amount stays due. Of the others, 17 in 20 pay in
    // full.
    if (f.customerId == 0)
        f.paid = m_random.bounded(20) < 17 ? owed : roundedTo50(owed / 2);
    f.dueBalance = owed - f.paid;
    // Day of the year and second of the day: 3 January at 08:00:05 gives "3/28805".
    f.labRegisterNo = QStringLiteral("%1/%2").arg(day.dayOfYear()).arg(time.msecsSinceStartOfDay() / 1000);
    return v;
}

// An unknown test is answered like one with a result sheet, and the generator skips both. Only an
// open-format test uses up a random draw.
QString VisitMaker::resultFor(int testId)
{
    const auto it = std::find_if(m_tests.begin(), m_tests.end(), [&](const Test &t) { return t.id == testId; });
    if (it == m_tests.end() || it->fixedFormat)
        return QStringLiteral("...");
    // Ranges from 5.0 to 64.9 against the catalogue's limits of 10 and 50, so about a third of the
    // results fall outside normal.
    return QString::number(5 + m_random.bounded(600) / 10.0, 'f', 1);
}

} // namespace lab::bench
