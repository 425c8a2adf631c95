// The device side of kind 4 library pictures: their own texture in the texture pool, its palette and
// the upload of their 8-bit copy.
#pragma once

class IEnlaceTexturasImagen;

// The one link over the device wrapper; the device counts as usable while g_pDispositivoD3D exists, has
// made its device and texture pool, and the video mode is not suspended.
IEnlaceTexturasImagen* GetEnlaceTexturasD3D();
