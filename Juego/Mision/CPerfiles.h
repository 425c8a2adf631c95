// The players' profiles, kept in OUTPUT\PERFILES.DAT and rewritten after every change.
#pragma once

#include "utils/LittleEndian.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPerfiles;

constexpr int NUM_SLOTS_PERFIL = 12;
constexpr uint32_t MAGIA_PERFILES = 0x50455230;
constexpr int NUM_PRINCIPALES_BONUS = 12;

// An empty string stands for an absent one: the file cannot tell them apart.
struct CSlotPerfil {
    std::u16string nombre;
    std::string texto1;
    std::string texto2;
};

class CPerfil {
public:
    explicit CPerfil(CPerfiles* dueno = nullptr) : m_pDueno(dueno) {}

    int Init(const std::u16string& nombre, int32_t id);
    int Read(le::Lector& lector);
    void Write(std::vector<uint8_t>& salida) const;
    void AddMisionJugada(int32_t mision);
    void AddMisionCompletada(int32_t mision);
    const int32_t* IsMisionDisponible(int32_t mision) const;
    CSlotPerfil* GetSlot(int n);
    void AddSlot(const std::u16string& nombre, const char* texto1, const char* texto2);
    void ClearSlot(int n);
    void SetRed(const std::u16string& nombre, const char* texto);
    void Free();

    bool inicializado = false;
    std::vector<int32_t> disponibles;
    std::vector<CSlotPerfil> slots;
    std::vector<int32_t> jugadas;
    std::vector<int32_t> completadas;
    std::u16string nombre;
    int32_t id = -1;
    // The campaign's last mission is being played (or was, until its end sequence ran); not saved.
    bool ultimaMisionJugada = false;
    bool todasPrincipales = false;
    bool avisoBonus = false;
    std::u16string nombreRed;
    std::string textoRed = "-";
    std::vector<uint32_t> tiposConocidos;

private:
    friend class CPerfiles;
    // Reading fills the lists without saving: the file being read must not be rewritten under it.
    bool AnadeJugada(int32_t mision);
    bool AnadeCompletada(int32_t mision);
    void AnadePrimeraMision();
    void Guarda() const;

    CPerfiles* m_pDueno;
};

class CPerfiles {
public:
    static constexpr const char* kFichero = "OUTPUT\\PERFILES.DAT";
    static constexpr const char* kFicheroDanado = "OUTPUT\\PERFILES.DAT.DANADO";

    CPerfiles() = default;
    CPerfiles(const CPerfiles&) = delete;
    CPerfiles& operator=(const CPerfiles&) = delete;
    ~CPerfiles() { Free(); }

    int Init();
    int Load();
    void Save();
    void Free();
    int32_t AddPerfil(const std::u16string& nombre);
    void DeletePerfil(int32_t id);
    void SetNombre(int32_t id, const std::u16string& nombre);
    void SetPartida(int32_t id, int slot, const std::u16string& nombre, const char* texto1,
                    const char* texto2);
    void AddMisionesDisponibles(int32_t id, int32_t mision, int32_t siguiente);
    CPerfil* GetPerfil(int32_t id) const;
    CPerfil* GetPerfilPorIndice(int n) const;
    int32_t FindPerfil(const std::u16string& nombre) const;
    // The name without the blanks at its ends, as a list of names shows it.
    static std::u16string NombreVisible(const std::u16string& nombre);

    bool IsInicializado() const { return m_bInicializado; }
    int32_t GetSiguienteId() const { return m_siguienteId; }
    int GetNumPerfiles() const { return int(m_perfiles.size()); }

private:
    void GuardaDanado();

    bool m_bInicializado = false;
    int32_t m_siguienteId = 0;
    std::vector<std::unique_ptr<CPerfil>> m_perfiles;
};

extern CPerfiles* g_pPerfiles;
