#pragma once

// The raw limit of laying out a report: given the texts a layout shows,
// measure every line once with Qt's font metrics in the font it is shown in
// and place every item on its page. Any layout of those pages does at least
// this; the project's layout also reads the rows, formats the values, breaks
// the lines and the pages.

#include "platform/report/font.h"
#include "platform/report/page.h"

#include <QFontMetricsF>

#include <utility>
#include <vector>

namespace lab::bench {

class RawLayout
{
public:
    // Lays `document`'s items out afresh; returns the items placed.
    qsizetype run(const report::Document &document)
    {
        m_pages.clear();
        qsizetype placed = 0;
        for (const report::Page &page : document.pages) {
            report::Page &out = m_pages.emplace_back();
            out.number = page.number;
            out.items.reserve(page.items.size());
            for (const report::Item &item : page.items) {
                report::Item &copy = out.items.emplace_back(item);
                if (item.kind == report::Item::Kind::Text) {
                    const QFontMetricsF &metrics = metricsFor(item.font);
                    double widest = 0;
                    for (QStringView line : QStringView(item.text).split(u'\n'))
                        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
                    if (item.align == report::TextAlign::Right)
                        copy.rect.setLeft(item.rect.right() - widest);
                    else if (item.align == report::TextAlign::Center)
                        copy.rect.setLeft(item.rect.center().x() - widest / 2);
                    copy.lineHeight = metrics.lineSpacing();
                    copy.ascent = metrics.ascent();
                }
                ++placed;
            }
        }
        return placed;
    }

private:
    const QFontMetricsF &metricsFor(const report::Font &font)
    {
        for (const auto &[known, metrics] : m_fonts)
            if (known == font)
                return metrics;
        return m_fonts.emplace_back(font, QFontMetricsF(report::twipsFont(font))).second;
    }

    std::vector<std::pair<report::Font, QFontMetricsF>> m_fonts;
    std::vector<report::Page> m_pages;
};

} // namespace lab::bench
