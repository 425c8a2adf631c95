// A wearable suit or uniform lying in the world or carried: it keeps the suit's record, which the
// entity publishes as its kind data for the wearer, the inventory and the soldiers to read.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Contratos/DatosObjetosMapa.h"

class ComporTraje : public CComporConRegistro {
public:
    ~ComporTraje() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    bool GetTextoContador(char* texto, int32_t tam) override;

    CDatosTrajeMapa m_datos;
    CBicho* m_pDueno = nullptr;
    char m_nombreZona[40] = {};

protected:
    int32_t GetTipoDeclarado() const override { return 69; } // TPB_TRAJEGENERICO
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};
