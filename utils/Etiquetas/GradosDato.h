// The angles a data reader takes.
#pragma once

// The widest angle in degrees a reader takes from data: a thousand turns, far beyond any heading or
// turn rate the data means. What is not a number, infinite or wider is refused by the readers, where a
// conversion to a binary angle would overflow its integer.
constexpr double MAX_GRADOS_DATO = 360000.0;
constexpr bool IsGradosDato(double grados) {
    return grados >= -MAX_GRADOS_DATO && grados <= MAX_GRADOS_DATO;
}
