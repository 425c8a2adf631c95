// The trace line that times a mission's first drawn frame against the end of its load.
#pragma once

// The mission's load ended now; the next drawn frame traces both times.
void MarcaFinCargaMision();
// The intro video shown after the load ended now: the first frame is timed from here.
void MarcaFinVideoMision();
// After a frame is drawn: traces the first one after a load, once.
void TrazaPrimerFotogramaMision();
