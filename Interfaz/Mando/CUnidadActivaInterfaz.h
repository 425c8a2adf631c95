// The unit services' view of the command interface's controllers: the active controller answers for the
// unit it commands, so the moves that belong to the selected unit (the view following it through a door)
// find it; while several units are selected the multiple-selection controller answers. The interface
// connects itself while it runs.
#pragma once

class CSupraInterfaz;

// The script notices (a unit leaving the selection, a unit's controller selected) reach the interface.
void ConectaUnidadActiva(CSupraInterfaz* interfaz);
// The interface's active controller changed: the multiple-selection controller answers as the active
// one while it is active.
void AvisaCambioControladorActivo(const CSupraInterfaz* interfaz);
// Only the interface that is connected disconnects.
void DesconectaUnidadActiva(const CSupraInterfaz* interfaz);
