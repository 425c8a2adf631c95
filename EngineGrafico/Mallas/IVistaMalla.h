// What the mesh transforms need of the view: its 3 x 3 rotation, the transform of a world point to the
// screen, and the screen offset of a height. The view transform of the engine implements it.
#pragma once

class IVistaMalla {
public:
    virtual ~IVistaMalla() = default;
    virtual void GetMatriz(float* m) const = 0; // 9 floats, row by row
    virtual void TransformPunto(const float* mundo, float* pantalla) const = 0;
    virtual float GetOffsetAltura(float altura) const = 0;
};
