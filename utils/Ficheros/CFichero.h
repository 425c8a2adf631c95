// Open-file objects: the abstract CFichero that every reader takes, and CFicheroDisco over a C stream.
#pragma once

#include <cstdint>
#include <cstdio>

// Whence values of Seek.
constexpr int SEEK_DESDE_ACTUAL = 0;
constexpr int SEEK_DESDE_INICIO = 1;
constexpr int SEEK_DESDE_FINAL = 2;

class CFichero {
public:
    CFichero() = default;
    CFichero(const CFichero&) = delete;
    CFichero& operator=(const CFichero&) = delete;

    // Bytes actually read (0 at the end).
    virtual uint32_t Read(void* buffer, uint32_t n) = 0;
    // Where the file already holds its bytes in memory: the next n of them in place, the position
    // moved past them, so that a reader can take them without a copy of its own. They stay there
    // while the file is only read. nullptr (and the position unchanged) where it does not, or fewer
    // than n bytes are left; Read is the way then.
    virtual const uint8_t* ReadEnSitio(uint32_t n);
    // n on success, 0 on failure.
    virtual uint32_t Write(const void* buffer, uint32_t n);
    // One text line without its end; "\r\n", "\r" and "\n" each end a line. A line longer than
    // capacidad - 1 is cut and its rest comes with the next call.
    virtual void ReadLinea(char* buffer, int capacidad) = 0;
    virtual int WriteLinea(const char* texto);
    virtual bool IsEof() = 0;
    // Whence SEEK_DESDE_*; any other value seeks from the start. The position is clamped to the file.
    virtual int Seek(int32_t offset, int whence) = 0;
    virtual int32_t Tell() = 0;
    virtual int32_t GetSize() = 0;
    virtual FILE* GetHandle();
    virtual ~CFichero();
    virtual void Close();

    bool IsAbierto() const { return m_bAbierto; }

protected:
    // The line rule shared by every kind of file, one byte at a time through Read.
    void LeerLineaPorBytes(char* buffer, int capacidad);

    bool m_bAbierto = false;
};

class CFicheroDisco : public CFichero {
public:
    CFicheroDisco() = default;
    ~CFicheroDisco() override;

    // Mode 0 read, 1 write (create or truncate), 2 append. 0 on success, 1 on failure.
    int Open(const char* ruta, int modo);

    uint32_t Read(void* buffer, uint32_t n) override;
    uint32_t Write(const void* buffer, uint32_t n) override;
    void ReadLinea(char* buffer, int capacidad) override;
    int WriteLinea(const char* texto) override;
    bool IsEof() override;
    int Seek(int32_t offset, int whence) override;
    int32_t Tell() override;
    int32_t GetSize() override;
    FILE* GetHandle() override;
    void Close() override;

private:
    FILE* m_pHandle = nullptr;
    // A file opened for reading: its size, asked of the system once at the open; -1 otherwise.
    int64_t m_tamanoLectura = -1;
};
