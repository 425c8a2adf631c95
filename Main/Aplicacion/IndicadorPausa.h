// The mark a paused game shows over its frozen picture, so that the player knows the game waits for him.
#pragma once

class CSuperficieDibujo;

// A darkened band across the screen's middle with the pause text; nothing without a font.
void DrawIndicadorPausa(CSuperficieDibujo* superficie);
