// The game screens carry out the running mission's mouse request (the dramatic views' captured or
// confined mouse) once a frame, and give the mouse back when another screen takes over.
#pragma once

class CMision;

void PasoCapturaRaton(CMision* mision);
// The mouse back to the system cursor, where the capture began; false when it was not captured.
bool SueltaCapturaRaton();
