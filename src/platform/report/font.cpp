#include "platform/report/font.h"

#include <QHash>

namespace lab::report {

QString installedFace(const QString &name)
{
    static const QHash<QString, QString> twins = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        // No metric twin exists; DejaVu Sans is as wide and as informal.
        {QStringLiteral("comic sans ms"), QStringLiteral("DejaVu Sans")},
    };
    return twins.value(name.trimmed().toLower(), name);
}

QFont twipsFont(const Font &font)
{
    QFont f;
    f.setFamilies({installedFace(font.name), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(qMax(1, qRound(font.size * 20.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

} // namespace lab::report
