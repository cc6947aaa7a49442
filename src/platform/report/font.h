#pragma once

#include <QFont>
#include <QString>

namespace lab::report {

// A font as a layout names it: a face, a size in points and a style. Sizes
// are kept as given (8.25 points is common in the layouts).
struct Font
{
    QString name = QStringLiteral("Arial");
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const Font &, const Font &) = default;
};

// The installed face that stands in for a face the layouts name, so that
// text fits where the twips put it: the metric twin of a Windows face where
// one is installed; otherwise the installed face measured nearest in width
// and no wider; for the fixed-pitch screen face Fixedsys a fixed-pitch face
// sized to its cells (see twipsFont). Other names are kept.
QString installedFace(const QString &name, bool bold = false);

// The font in twips: its pixel size is the point size times 20, so one
// pixel of it is one twip. Drawn under a twips-to-device transform and
// measured without a device, it gives the same widths everywhere.
QFont twipsFont(const Font &font);

} // namespace lab::report

Q_DECLARE_TYPEINFO(lab::report::Font, Q_RELOCATABLE_TYPE);
