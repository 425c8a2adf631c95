// What a window that owns widgets and message boxes answers: the notices its children send it, and the
// answer field its message box writes.
#pragma once

#include <cstdint>

class V_Ventana;

class IOyenteVentana {
public:
    virtual ~IOyenteVentana() = default;
    // fuente: the child that reports (a button, a list) or the context a message box was opened with.
    virtual void Notify(void* fuente, int32_t codigo, int32_t valor) = 0;
    // The last message box's answer: 0 while it is open, then its result code.
    int32_t m_resultadoMsgBox = 0;
};

// Widget notification codes.
constexpr int32_t NOTIFICA_CLIC = 1;
constexpr int32_t NOTIFICA_CLIC_DERECHO = 2;
constexpr int32_t NOTIFICA_DOBLE_CLIC_FILA = 3;
constexpr int32_t NOTIFICA_CLIC_FILA = 4;
constexpr int32_t NOTIFICA_DERECHO_LISTA = 5;

// The widget's parent hears the notice when it listens; a bare window does not.
void NotificaPadre(V_Ventana* hijo, int32_t codigo, int32_t valor);

// A four-character code packed first character high; 0 for a null or empty text.
uint32_t PackCodigo(const char* texto);
// The global text table's text of a four-character code; an empty text when it has none.
const char16_t* TextoGlobal(uint32_t codigo);
// The widgets' sound rule: the code at 0.8 x the effects volume through the static sound manager (a code
// of 0 plays nothing).
void PlaySonidoMenu(uint32_t codigo);

// Music as the menu windows play it: a stream at 0.4 x the music volume, only while game music is on
// ("MUSICAJUEGO"); the stream's handle, 0 when none plays.
bool IsMusicaMenu();
uint32_t PlayMusicaMenu(const char* nombre, bool bucle);

class CSuperficieDibujo;
class CImagen;
// A picture at (x, y) of the surface (its hot spot there): through the device when the picture has a
// texture, else on the software path.
void DibujaImagenMenu(CSuperficieDibujo* superficie, int32_t x, int32_t y, const CImagen* imagen);
