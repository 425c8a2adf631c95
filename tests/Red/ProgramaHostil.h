// A hostile program of its own on 127.0.0.1: a child process that greets the session and, at each word
// the test writes on its pipe, does what the test told it to, keeping its link up until it is cut. It
// never plays a turn.
#pragma once

#include "PeerHostil.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

class ProgramaHostil : public ::testing::Test {
public:
    // What the child does at the word `c` (the n-th word it read, from 0).
    using Accion = std::function<void(CPeerHostil& h, int n)>;

protected:
    void TearDown() override {
        if (m_hijo > 0) {
            kill(m_hijo, SIGKILL);
            waitpid(m_hijo, nullptr, 0);
        }
        if (m_orden >= 0) close(m_orden);
    }
    // The hostile program, started on the port. Without an action, its one word floods everyone with
    // valid chats.
    void Lanza(uint16_t puerto, Accion accion = nullptr) {
        LanzaProceso([puerto, accion](int orden) { Hijo(puerto, orden, accion ? accion : Inundacion); });
    }
    // A child process running `hijo` with the read end of the test's pipe (it never returns).
    void LanzaProceso(const std::function<void(int orden)>& hijo) {
        int tubo[2];
        ASSERT_EQ(pipe(tubo), 0);
        m_hijo = fork();
        ASSERT_GE(m_hijo, 0);
        if (m_hijo == 0) {
            close(tubo[1]);
            fcntl(tubo[0], F_SETFL, O_NONBLOCK);
            hijo(tubo[0]);
            _exit(3);
        }
        close(tubo[0]);
        m_orden = tubo[1];
    }
    void Inunda() { ASSERT_EQ(write(m_orden, "x", 1), 1); }
    // The hostile program ended because its link was cut.
    bool Cortado() {
        int estado = 0;
        if (waitpid(m_hijo, &estado, 0) != m_hijo) return false;
        m_hijo = -1;
        return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }
    pid_t m_hijo = -1;
    int m_orden = -1;

private:
    static void Inundacion(CPeerHostil& h, int) {
        CMensajeRed chat;
        chat.SetTipo(CMensajeRed::CHAT, 0, 0, 2 * 2 + 3);
        chat.SetU8(5, 'h');
        chat.SetU8(7, 'i');
        for (int k = 0; k < 2000; ++k)
            h.Mensaje(CMensajeRed::ID_TODOS, chat);
    }
    [[noreturn]] static void Hijo(uint16_t puerto, int orden, const Accion& accion) {
        CPeerHostil h;
        bool saludado = false;
        int palabras = 0;
        if (!h.Conecta(puerto)) _exit(2);
        for (int i = 0; i < 60000 && !h.cortado; ++i) {
            h.Bombea();
            if (h.conectado && !saludado) {
                h.Saluda();
                saludado = true;
            }
            char c = 0;
            if (h.id >= 0 && read(orden, &c, 1) == 1) accion(h, palabras++);
            Espera();
        }
        _exit(h.cortado ? 0 : 3);
    }
};
