// Where a video's bytes come from: the decoder reads through this and never opens a path itself.
// CFuenteFicheroVideo serves a stretch of one file: a whole video file or one video inside a container.
#pragma once

#include <cstdint>
#include <cstdio>

namespace plat {

class IFuenteVideo {
public:
    virtual ~IFuenteVideo() = default;
    // Bytes read, 0 at the end, -1 on a read error.
    virtual int32_t Read(void* destino, int32_t bytes) = 0;
    // Moves to a position counted from the start of the video: 0 on success, non-zero when outside it.
    virtual int Seek(int64_t posicion) = 0;
    virtual int64_t Tell() = 0;
    virtual int64_t GetSize() = 0;
};

class CFuenteFicheroVideo : public IFuenteVideo {
public:
    CFuenteFicheroVideo() = default;
    ~CFuenteFicheroVideo() override { Close(); }
    CFuenteFicheroVideo(const CFuenteFicheroVideo&) = delete;
    CFuenteFicheroVideo& operator=(const CFuenteFicheroVideo&) = delete;

    // Opens a regular file for reading; the stretch is the whole file. 0 on success.
    int Open(const char* ruta);
    void Close();
    // Narrows the video to the file bytes [inicio, fin) and moves to its start. 0 on success.
    int SetTramo(int64_t inicio, int64_t fin);
    int64_t GetSizeFichero() const { return m_tamFichero; }

    int32_t Read(void* destino, int32_t bytes) override;
    int Seek(int64_t posicion) override;
    int64_t Tell() override { return m_pos; }
    int64_t GetSize() override { return m_fin - m_inicio; }

private:
    FILE* m_f = nullptr;
    int64_t m_tamFichero = 0;
    int64_t m_inicio = 0;
    int64_t m_fin = 0;
    int64_t m_pos = 0; // from m_inicio
};

} // namespace plat
