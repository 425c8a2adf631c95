// Short notices over the running mission: a hint or an objective that has just appeared shows for a few
// seconds across the top of the screen, so that the player learns of it without opening anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSuperficieDibujo;
class V_Ventana;

class CAvisosMision {
public:
    static constexpr int32_t ID_VENTANA = 102;
    static constexpr int32_t kTicksAviso = 125; // five seconds of mission
    static constexpr size_t kMaxAvisos = 3;

    struct CAviso {
        std::u16string texto;
        int32_t ticks = 0;
    };

    CAvisosMision() = default;
    ~CAvisosMision();
    CAvisosMision(const CAvisosMision&) = delete;
    CAvisosMision& operator=(const CAvisosMision&) = delete;

    // The oldest notice gives way when more would show than fit.
    void Add(const char* texto);
    // One mission tick: the notices age, and the window hangs from the root while any is left.
    void Update(V_Ventana* raiz);
    void Draw(CSuperficieDibujo* superficie) const;
    void Clear();
    const std::vector<CAviso>& GetAvisos() const { return m_avisos; }
    bool IsAdjunta() const;

private:
    friend class CVentanaAvisosMision;
    std::vector<CAviso> m_avisos;
    V_Ventana* m_ventana = nullptr;
};
