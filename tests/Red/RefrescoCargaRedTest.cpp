// A machine that loads sends its keep-alive from inside the load: between two of its frames, whatever
// the batching interval, over the real loopback link.
#include "EntornoRed.h"

namespace {
// The keep-alives the host's table holds from the machine, taking the host's received messages.
int CuentaRefrescos(EntornoRed::CMaquina& host, int32_t remitente) {
    host.sesion.RecibeMensajes();
    int n = 0;
    while (std::unique_ptr<CMensajeRed> m = host.sesion.GetTabla()->PopMensaje())
        n += m->GetTipo() == CMensajeRed::REFRESCAR && m->GetRemitente() == remitente;
    return n;
}
} // namespace

TEST_F(EntornoRed, TheLoadKeepAliveReachesTheHostBeforeTheLoadingMachinesNextFrame) {
    Prepara(2, 1);
    for (int f = 0; f < 6; ++f)
        Frame();
    ASSERT_TRUE(M(1).sesion.IsEmpaquetando());
    // A batch every minute: only a flush can carry it out now.
    M(1).sesion.SetIntervalo(60000);
    const int32_t id = M(1).sesion.GetJugadorLocal();
    CuentaRefrescos(M(0), id);
    for (int paso = 0; paso < 3; ++paso) {
        M(1).partida.SendRefrescar();
        reloj.Avanza(2000000);
        EXPECT_EQ(CuentaRefrescos(M(0), id), 1) << "keep-alive " << paso;
    }
}
