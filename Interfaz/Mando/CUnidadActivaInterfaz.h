// The unit services' view of the command interface's controllers: the active controller answers for the
// unit it commands, so the moves that belong to the selected unit (the view following it through a door)
// find it. The interface connects itself while it runs.
#pragma once

class CSupraInterfaz;

void ConectaUnidadActiva(const CSupraInterfaz* interfaz);
// Only the interface that is connected disconnects.
void DesconectaUnidadActiva(const CSupraInterfaz* interfaz);
