// The picture a special object shows when examined: the entity's "JPG" name, under
// "DATA\OBJETOSESPECIALES\", which the application shows full screen.
#pragma once

class CBicho;

// The picture's name, or null when the entity names none.
const char* GetNombreImagen(const CBicho* bicho);
// Asks the application to show the picture; false when the entity names none.
bool AbreImagenObjeto(const CBicho* bicho);
