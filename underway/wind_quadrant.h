#pragma once

#include <QString>

namespace underway {

// The wind quadrant of every weather entry of the voyage under way: blank, or
// exactly one of N, S, E, O, NE, SE, NO, SO (capitals; trailing blanks do not
// count). Anything else is refused with this message.
bool isWindQuadrant(const QString& text);
inline constexpr char kBadQuadrant[] = "Cuadrante del viento inválido!";

} // namespace underway
