// The point objects of a scenario's object file and the object list of each camera.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CFichero;

// An object a camera list can hold.
class CObjetoCamara {
public:
    virtual ~CObjetoCamara() = default;
    virtual void Free() {}
    virtual float GetValor() const { return valor; }

    uint8_t flag = 0;
    float valor = 0.0f;
};

class CObjetoPunto : public CObjetoCamara {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float a = 0.0f, b = 0.0f;
};

struct CEntradaObjetoCamara {
    CObjetoCamara* objeto;
    uint8_t marca; // set when a scenery state added it
};

class CListasObjetosCamara {
public:
    // Results of Load.
    enum {
        OK = 0,
        ERR_CABECERA_CORTA = 4,
        ERR_FICHERO = 6,
        ERR_SEEK = 8,
        ERR_PUNTOS = 9,
        ERR_LISTAS = 10,
    };

    CListasObjetosCamara() = default;
    ~CListasObjetosCamara() { Free(); }
    CListasObjetosCamara(const CListasObjetosCamara&) = delete;
    CListasObjetosCamara& operator=(const CListasObjetosCamara&) = delete;

    // Reads the point objects and camera lists of an object file (null: 6).
    int32_t Load(CFichero* fichero);
    void Free();

    // Appends unless the object is there already; false when the camera or object is unknown.
    bool Add(CObjetoCamara* objeto, uint32_t camara, uint8_t marca);
    bool AddIndice(uint32_t indice, uint32_t camara, uint8_t marca);
    bool Remove(const CObjetoCamara* objeto, uint32_t camara);
    bool RemoveIndice(uint32_t indice, uint32_t camara);
    // Removes every entry whose mark is set; true when all removals succeeded.
    bool VaciaMarcados(uint32_t camara);
    // Puts back the objects the file lists for the camera that something has removed.
    void RestauraFichero(uint32_t camara);
    // The object of a file index: a point object, or beyond them one of the second kind.
    CObjetoCamara* GetObjeto(uint32_t indice) const;

    bool IsCargado() const { return m_bFlag != 0; }
    uint32_t GetNumPuntos() const { return uint32_t(m_puntos.size()); }
    const CObjetoPunto& GetPunto(uint32_t i) const { return *m_puntos[i]; }
    uint32_t GetNumCamaras() const { return uint32_t(m_camaras.size()); }
    const std::vector<CEntradaObjetoCamara>& GetLista(uint32_t camara) const { return m_camaras[camara]; }
    std::vector<std::unique_ptr<CObjetoCamara>>& GetSegundos() { return m_segundos; }

private:
    uint8_t m_bFlag = 0;
    std::vector<std::unique_ptr<CObjetoPunto>> m_puntos;
    std::vector<std::unique_ptr<CObjetoCamara>> m_segundos;
    std::vector<std::vector<CEntradaObjetoCamara>> m_camaras;
    std::vector<std::vector<CObjetoCamara*>> m_defecto; // each camera's list as the file gives it
};
