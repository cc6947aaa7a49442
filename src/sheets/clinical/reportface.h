#pragma once

// The typeface of the clinical report layouts' captions and values.

namespace lab::clinical {

inline constexpr const char *Face = "MS Sans Serif";

} // namespace lab::clinical
