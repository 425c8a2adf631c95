// The saved game's preview picture: a 133 x 100 reduced copy of the game screen in RGB565, taken from the
// back buffer when the in-game menu opens, stored in the save just before its mission id, and read back
// by the save and load windows.
#pragma once

#include <cstdint>

constexpr int32_t kAnchoMiniatura = 133;
constexpr int32_t kAltoMiniatura = 100;
constexpr int32_t kPixelsMiniatura = kAnchoMiniatura * kAltoMiniatura;
constexpr int32_t kBytesMiniatura = kPixelsMiniatura * 2;

inline int32_t GetAnchoMiniatura() {
    return kAnchoMiniatura;
}
inline int32_t GetAltoMiniatura() {
    return kAltoMiniatura;
}

// Nearest-pixel reduction of a 16-bit picture (pitch in bytes) into the 133 x 100 destination, in 16.16
// fixed point; destination pixels the source does not reach stay as they were.
void MuestreaMiniatura(const uint8_t* origen, int32_t ancho, int32_t alto, int32_t pitch, uint16_t* destino);
// The back buffer of the display device reduced into the destination, called while a frame is drawn; false
// (destination zeroed) when there is no device or the buffer cannot be read.
bool CapturaMiniatura(uint16_t* destino);
// The preview stored in a saved game: the 26,600 bytes before its last 4. False, with the destination
// zeroed, when the file cannot be opened or is too short to hold a preview after its header.
bool LoadMiniatura(const char* fichero, uint16_t* destino);
