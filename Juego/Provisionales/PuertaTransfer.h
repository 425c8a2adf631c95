// Stand-in of the door behaviour until the map objects land: a door that takes a creature from the
// sector it stands on to its destination (".DESTINO [ .ESC <scenario> .XYZ ( x y z ) ]"), entered in
// the path passages while it is in the world, with the door data that the interface tests read (an
// open, unlocked door a unit walks through). Nothing else of a door (opening, locking, animation).
#pragma once

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"

class ComporPuerta : public CComportamiento {
public:
    ~ComporPuerta() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void OnInsertaEnMundo() override;
    void ClearBicho() override;
    const CPuertaCamino& GetPaso() const { return m_paso; }

private:
    void Quita();

    char m_escenario[32] = {};
    float m_destino[3] = {};
    CPuertaCamino m_paso;
    CDatosPuertaMapa m_datos;
    bool m_registrada = false;
};
