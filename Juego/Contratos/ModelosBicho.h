// The family of the 3D model types of units and vehicles, which the registry makes by class name;
// the model subsystem builds them.
#pragma once

class CModelo {
public:
    virtual ~CModelo() = default;
};
