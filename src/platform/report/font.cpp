#include "platform/report/font.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace lab::report {

namespace {

// Metric twins: the same widths, glyph for glyph.
const QHash<QString, QString> &twins()
{
    static const QHash<QString, QString> faces = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return faces;
}

// Faces with no twin installed, and how wide a line of text is in them
// compared with Arial, upright and bold.
struct Width
{
    double regular;
    double bold;
};
const QHash<QString, Width> &widthsBesideArial()
{
    static const QHash<QString, Width> faces = {
        {QStringLiteral("comic sans ms"), {1.07, 1.03}},
        {QStringLiteral("tahoma"), {1.02, 1.07}},
        {QStringLiteral("ms sans serif"), {1.05, 1.08}},
    };
    return faces;
}

double widthOf(const QString &family, bool bold)
{
    QFont f(family);
    f.setPixelSize(1000);
    f.setBold(bold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(f).horizontalAdvance(QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789"));
}

// Of the installed sans faces, the one whose width comes nearest the
// named face's without going over it, so that a text that fits its box
// there fits it here.
QString measuredStandIn(const Width &width, bool bold)
{
    const QString candidates[] = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                                  QStringLiteral("DejaVu Sans")};
    const double arial = widthOf(candidates[0], bold);
    const double wanted = (bold ? width.bold : width.regular) * arial;
    QString best = candidates[0];
    double bestWidth = arial;
    for (const QString &family : candidates) {
        const double w = widthOf(family, bold);
        if (w <= wanted + 0.5 && std::fabs(wanted - w) < std::fabs(wanted - bestWidth)) {
            best = family;
            bestWidth = w;
        }
    }
    return best;
}

// Fixedsys is a screen face of one size: cells 8 pixels wide at 96 dots
// an inch (120 twips), whatever size is asked for.
constexpr double FixedsysCell = 120;

bool isFixedsys(const QString &name)
{
    return name.trimmed().compare(QLatin1String("fixedsys"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString installedFace(const QString &name, bool bold)
{
    const QString key = name.trimmed().toLower();
    if (const auto twin = twins().constFind(key); twin != twins().constEnd())
        return *twin;
    if (isFixedsys(key))
        return QStringLiteral("Liberation Mono");
    const auto width = widthsBesideArial().constFind(key);
    if (width == widthsBesideArial().constEnd())
        return name;
    static QHash<QString, QString> chosen;
    const QString styled = key + (bold ? QStringLiteral("|b") : QStringLiteral("|-"));
    auto it = chosen.constFind(styled);
    if (it == chosen.constEnd())
        it = chosen.insert(styled, measuredStandIn(*width, bold));
    return *it;
}

QFont twipsFont(const Font &font)
{
    QFont f;
    f.setFamilies({installedFace(font.name, font.bold), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(qMax(1, qRound(font.size * 20.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    if (isFixedsys(font.name)) {
        // The size at which the fixed-pitch stand-in fills Fixedsys's cells.
        static const double advancePerPixel = [] {
            QFont mono(QStringLiteral("Liberation Mono"));
            mono.setPixelSize(1000);
            return QFontMetricsF(mono).horizontalAdvance(QLatin1Char('M')) / 1000.0;
        }();
        f.setPixelSize(qMax(1, qRound(FixedsysCell / advancePerPixel)));
    }
    return f;
}

} // namespace lab::report
