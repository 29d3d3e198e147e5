/*
 * Icons kept as text and drawn as outlines, in one colour and at any size. The text is parsed at
 * each call of draw_glyph and the compiler checks none of it, so a mistake in a constant shows
 * only when that glyph is drawn.
 */
#pragma once

#include <QPainter>

namespace dashboard {

/// A line drawing on a grid of 24 by 24: strokes separated by ";", each a word and its numbers.
///
///     line x y x y ...     box x y width height     ring x y radius     arc x y radius from sweep
///
/// Angles are degrees, counted against the clock from three o'clock.
using Glyph = const char*;

// The grid is stretched to the width and height of the place separately, so a place that is not
// square distorts the glyph. The painter gets its own state back.
void draw_glyph(QPainter& painter, Glyph glyph, const QRectF& place, const QColor& color);

namespace glyph {

// No text here ends in a semicolon: the empty stroke after it would have no first word to take.
// Coordinates stay within 1.5 to 22.5, which leaves room for half the pen's width inside the grid.
inline constexpr Glyph tick = "line 4.5 12.5 9.5 17.5 19.5 6.5";
inline constexpr Glyph cross = "line 6 6 18 18; line 18 6 6 18";
inline constexpr Glyph plus = "line 12 4.5 12 19.5; line 4.5 12 19.5 12";
inline constexpr Glyph magnifier = "ring 10.5 10.5 6.5; line 15.5 15.5 20.5 20.5";
inline constexpr Glyph bin =
    "line 4 7 20 7; line 9 7 9 3.5 15 3.5 15 7; line 6 7 7 21 17 21 18 7; line 10 11 10 17; line 14 11 14 17";
// The arc starts 15 degrees below three o'clock and a negative sweep runs with the clock, so it
// ends at -325, which is 35 degrees above, near the arrowhead's corner at 19.5 8.
inline constexpr Glyph refresh = "arc 12 12 8 -15 -310; line 19.5 3 19.5 8 14.5 8";
inline constexpr Glyph sliders =
    "line 3 7 6 7; ring 9 7 3; line 12 7 21 7; line 3 17 12 17; ring 15 17 3; line 18 17 21 17";
inline constexpr Glyph spreadsheet = "box 3 3 18 18; line 9 8 15 16; line 15 8 9 16";
inline constexpr Glyph table = "box 3 4 18 16; line 3 9 21 9; line 9 9 9 20; line 15 9 15 20";

inline constexpr Glyph new_document =
    "line 14 2.5 5 2.5 5 21.5 19 21.5 19 7.5 14 2.5; line 12 10 12 17; line 8.5 13.5 15.5 13.5";
inline constexpr Glyph invoice =
    "box 4 2.5 16 19; line 9 7 12 11 15 7; line 12 11 12 17.5; line 9 11.5 15 11.5; line 9 14.5 15 14.5";
inline constexpr Glyph coin =
    "ring 12 12 10; line 8.8 6.8 12 11 15.2 6.8; line 12 11 12 17.5; line 8.8 11.5 15.2 11.5; line 8.8 14.5 15.2 14.5";
inline constexpr Glyph wallet = "box 2.5 7 19 13.5; line 5 7 16 3 17.5 7; line 21.5 11.5 15.5 11.5 15.5 16 21.5 16";
inline constexpr Glyph banknote = "box 2 6 20 12; ring 12 12 2.5; line 5.5 11.5 5.5 12.5; line 18.5 11.5 18.5 12.5";
inline constexpr Glyph card_in =
    "box 2.5 11 19 10.5; line 6 17.5 10 17.5; line 12 1.5 12 7.5; line 9 4.5 12 7.5 15 4.5";
inline constexpr Glyph card_out =
    "box 2.5 11 19 10.5; line 6 17.5 10 17.5; line 12 1.5 12 7.5; line 9 4.5 12 1.5 15 4.5";
inline constexpr Glyph cart = "line 2 3.5 5 3.5 7.5 15.5 19 15.5 21.5 7 6 7; ring 9 20 1.2; ring 17.5 20 1.2";
inline constexpr Glyph growth = "line 3 3 3 21 21 21; line 7 16 11 11 14 14 20.5 6.5; line 16 6 21 6 21 11";
inline constexpr Glyph parcel =
    "line 12 2.5 21 7 21 17 12 21.5 3 17 3 7 12 2.5; line 3 7 12 11.5 21 7; line 12 11.5 12 21.5";
// The outline stops short of the wheels: the front one spans 15.7 to 20.3, between line ends at
// 15.5 and 20.5. The space before the break in the literal keeps 17.5 and 2.3 apart once the
// halves are joined.
inline constexpr Glyph lorry =
    "line 4 17 1.5 17 1.5 5 14 5 14 17 9 17; line 14 9 19 9 22.5 13 22.5 17 20.5 17; ring 6.5 17.5 2.3; ring 18 17.5 "
    "2.3; line 14 17 15.5 17";
inline constexpr Glyph tray_in = "line 3 14 3 20.5 21 20.5 21 14; line 12 3 12 15.5; line 7.5 11 12 15.5 16.5 11";
inline constexpr Glyph tray_out = "line 3 14 3 20.5 21 20.5 21 14; line 12 3 12 15.5; line 7.5 7.5 12 3 16.5 7.5";
inline constexpr Glyph turn_back =
    "line 8.5 3.5 3.5 8.5 8.5 13.5; line 3.5 8.5 15 8.5; arc 15 14 5.5 90 -180; line 15 19.5 8 19.5";
inline constexpr Glyph hourglass = "line 5 3 19 3; line 5 21 19 21; line 7 3 7 7 17 17 17 21; line 17 3 17 7 7 17 7 21";
// The last stroke is only 0.1 long; the pen's round caps make it a dot.
inline constexpr Glyph warning = "line 12 3 22 20.5 2 20.5 12 3; line 12 9.5 12 14; line 12 17.2 12 17.3";
inline constexpr Glyph factory =
    "line 3 20.5 3 3.5 7.5 3.5 7.5 12 14 8 14 12 21 8 21 20.5 3 20.5; line 9 16.5 10.5 16.5; line 15 16.5 16.5 16.5";
inline constexpr Glyph worker = "ring 10 7.5 4; arc 10 22 7.5 10 160; line 16.5 11 18.5 13 22.5 8.5";
// Each piece starts where the one before ends: the first arc goes from 16 6 by the right to 16 12,
// the second from 8 12 by the left to 8 18.
inline constexpr Glyph route =
    "ring 5.5 6 3; line 8.5 6 16 6; arc 16 9 3 90 -180; line 16 12 8 12; arc 8 15 3 90 180; line 8 18 15.5 18; ring "
    "18.5 18 3";
inline constexpr Glyph alarm_clock = "ring 12 13.5 8; line 12 9 12 13.5 15 15.5; line 2.5 6 6 2.5; line 21.5 6 18 2.5";

} // namespace glyph
} // namespace dashboard
