// The main window and its message queue: register, create, pump, translate, dispatch, post and quit.
// Host events become Win32-shaped messages; ZELMAR_VIDEO=null keeps the queue working with no visible window.
#pragma once

#include <cstdint>

#include "Plataforma/Mensajes.h"

namespace plat {

// The video backend. Started by the first window or the first injected event; 0 on success.
// With ZELMAR_VIDEO=null no window is ever shown and frames are not presented.
int InitVideo();
void FreeVideo();

// Window class and window. There is one window at a time.
bool RegisterClass(const char* nombreClase, WNDPROC procedimiento);
HWND CreateWindow(const char* nombreClase, const char* titulo, int x, int y, int ancho, int alto);
bool DestroyWindow(HWND ventana);
HWND GetVentanaPrincipal(); // the live window, or nullptr
LRESULT DefWindowProc(HWND ventana, uint32_t mensaje, WPARAM wParam, LPARAM lParam);

bool ShowWindow(HWND ventana, int comando);
bool SetWindowPos(HWND ventana, int x, int y, int ancho, int alto, uint32_t flags);
bool GetClientRect(HWND ventana, RECT* rect);
bool GetWindowRect(HWND ventana, RECT* rect);
bool SetPantallaCompletaVentana(HWND ventana, bool pantallaCompleta); // true on failure
bool SetForegroundWindow(HWND ventana);
HWND GetFocus();
HWND SetFocus(HWND ventana); // returns the previous focus
bool IsVentanaMinimizada(HWND ventana);

// The desktop: work area in screen coordinates and colour depth.
RECT GetAreaTrabajo();
int GetBitsEscritorio();

// The queue. Only the thread that started the video backend pumps; elsewhere PeekMessage returns false.
bool PeekMessage(MSG* msg, bool quitar);
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
bool PostMessage(HWND ventana, uint32_t mensaje, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND ventana, uint32_t mensaje, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int codigo);

// Shows one R5G6B5 frame in the window. Any thread may call it: off the pumping thread the frame is
// kept and shown at the next pump. Does nothing with the null backend.
void PresentaFrame(const uint16_t* pixels, int ancho, int alto, int pitchBytes);
// Whether a frame presented reaches a screen: false with the null backend, where a picture made only to be
// shown (a clip played straight to the window) need not be made at all.
bool IsPresentacionVisible();

// Input method editor around text entry (the host handles composition itself).
void SetIMEActivo(HWND ventana, bool activo);

// Injection for tests: host events are pushed as the host would deliver them and go through the
// same translation into messages; synthetic messages go straight to the queue.
void InyectaTecla(int vk, bool pulsada, bool repeticion = false);
void InyectaTexto(const char* utf8);
void InyectaBoton(int boton, bool pulsado, int x, int y); // 0 left, 1 middle, 2 right (client coords)
void InyectaMovimiento(int x, int y, int dx = 0, int dy = 0);
void InyectaRueda(int pasos); // positive away from the user
void InyectaRatonDentro(bool dentro);
void InyectaFoco(bool conFoco);
void InyectaMinimizada(bool minimizada); // the host minimised or restored the window
void InyectaCerrar();
void InyectaMensaje(uint32_t mensaje, WPARAM wParam, LPARAM lParam);

} // namespace plat
