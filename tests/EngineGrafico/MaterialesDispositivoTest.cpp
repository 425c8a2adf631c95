// The shared materials' textures across devices: a device that goes takes its texture pool along, so the
// next device makes the materials' textures anew instead of writing into the old slots' numbers.
#include "D3DPrueba.h"
#include "MallasPrueba.h"

namespace {

class MaterialesDispositivo : public D3DPrueba {
protected:
    void TearDown() override {
        GetMaterialesCompartidos().Free();
        D3DPrueba::TearDown();
    }
};

TEST_F(MaterialesDispositivo, UnDispositivoNuevoNoHeredaLasTexturasDelAnterior) {
    CModeloABI modelo;
    ASSERT_EQ(0, CargaModelo(modelo, ModeloDemo("CUBO")));
    CGestorMateriales& lista = GetMaterialesCompartidos();
    const int32_t material = modelo.malla.GetTablaMateriales()[0];
    ASSERT_NE(-1, lista.GetTexturaMaterial(material));
    // The next device's pool first holds smaller textures under the old numbers.
    ASSERT_EQ(0, Crea());
    for (int i = 0; i < 4; ++i)
        Pool()->CreateTextura(d3d::D3DFMT_A8R8G8B8, 8, 8, 0, -1);
    EXPECT_EQ(-1, lista.GetMaterial(material)->slotTextura);
    lista.UploadMateriales();
    const int32_t slot = lista.GetMaterial(material)->slotTextura;
    ASSERT_NE(-1, slot);
    EXPECT_EQ(lista.GetMaterial(material)->ancho, Pool()->GetTextura(slot)->m_ancho);
}

} // namespace
