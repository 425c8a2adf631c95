// The picture screens: the help picture (16) and a special object's picture (17), each a full-screen
// JPEG over black that Escape (and, for the object's picture, the right button) leaves for the game.
#pragma once

#include <cstdint>
#include <string>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Menus/ImagenPantalla.h"

class CImagen;

class CPantallaAyuda : public CPantalla {
public:
    static constexpr const char* kFichero = "DATA\\MENUS\\AYUDA.JPG";

    ~CPantallaAyuda() override { Free(); }
    int Init();
    void Free();
    void Update() override {}
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnInput(const CEventoEntrada& evento) override;
    void Enter() override;
    void Leave() override;
    void RestoreRecursos() override;
    const CImagen* GetImagen() const { return m_imagen; }

protected:
    // The picture file and its key in the library; none leaves the screen black.
    virtual const char* GetFichero() const { return kFichero; }
    virtual const char* GetClave() const { return "AYUDA"; }
    virtual bool IsSalidaRaton() const { return false; }

private:
    void ReleaseTextura();

    CLibreriaGrafica m_libreria;
    const CImagen* m_imagen = nullptr;
    CTexturaPantalla m_textura;
};

class CPantallaImagen : public CPantallaAyuda {
public:
    static constexpr const char* kCarpeta = "DATA\\OBJETOSESPECIALES\\";
    // The picture file to show on the next visit; null forgets it.
    void SetImagen(const char* fichero) { m_fichero = fichero ? fichero : ""; }
    const std::string& GetFicheroImagen() const { return m_fichero; }

protected:
    const char* GetFichero() const override { return m_fichero.empty() ? nullptr : m_fichero.c_str(); }
    const char* GetClave() const override { return "JPG"; }
    bool IsSalidaRaton() const override { return true; }

private:
    std::string m_fichero;
};
