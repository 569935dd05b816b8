// The character and item editor's measures in pixels, shared by the window and its parts.
#pragma once

inline constexpr int kMargin = 4;
inline constexpr int kColumnWidth = 130;  // left edge of the property panel
inline constexpr int kRowPitch = 15;
inline constexpr int kScrollWidth = 16;
inline constexpr int kHelpWidth = 225;
inline constexpr int kHelpWidthBesideList = 129;
// A name or script name is stored behind one length byte.
inline constexpr int kMaxTextLength = 255;
