// The rolling-demo dialogs: one lists the recordings of the output folder and plays one back, the
// other lists the missions on disk and starts one recording the player's input.
#pragma once

#include "Depuracion/Dialogos/CDialogoDebug.h"

#include <string>

class CDialogoRolling : public CDialogoDebug {
public:
    // Creates and fills the dialog; 0 when its window exists, 1 when it could not be created.
    int32_t Open();
    int32_t OnCommand(int32_t codigo, uintptr_t p1, V_Ventana* control) override;
    void Play();
};

class CDialogoRollingRec : public CDialogoDebug {
public:
    int32_t Open();
    int32_t OnCommand(int32_t codigo, uintptr_t p1, V_Ventana* control) override;
    void Rec();
};

// The folder part of a chosen path, upper-cased, cut just after its last ':' or '\' (empty without).
std::string GetCarpetaElegida(const std::string& ruta);
// A path of the dialogs under the install folder, unless it is already absolute.
std::string GetRutaInstalacion(const std::string& ruta);

// The main menu's Alt+R and Alt+P: the open dialog of that kind takes the keyboard, else a new one
// opens. Returns the dialog, null when it could not be created.
CDialogoDebug* AbreDialogoRolling(bool grabar);
