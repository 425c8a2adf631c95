// The debug pages' overlays over a view: every visible drawable with its figure and label, the outlines
// of the scenery elements and the scenery masks of the camera.
#pragma once

class CElementoGrafico;
class CSuperficieDibujo;

// Lists 0, 1, 2, 3, 5 and 4 in that order: each visible drawable's screen box, position cross, height,
// heading and base outline, labelled 16 pixels above it in green when the first pass drew it, else red.
void DrawDebug(const CElementoGrafico& r, CSuperficieDibujo* s);
// The outline of every scenery element as the camera sees it.
void DrawContornos(const CElementoGrafico& r, CSuperficieDibujo* s);
// The coverage of the usable masks of every scenery element over the view, and its rectangle, in white
// averaged over the picture.
void DrawMascaras(const CElementoGrafico& r, CSuperficieDibujo* s);
