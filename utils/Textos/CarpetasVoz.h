// The speech folders of the unit kinds: where a kind's spoken lines lie under the sound folder.
#pragma once

// The folder ("ESA\...\", with its closing separator) of a unit kind's lines, the kind compared without
// regard to case; an empty text for a kind the table does not hold (or none).
const char* GetCarpetaVozTipo(const char* tipo);
