#include "app/Programa.h"

#include "access/PasosAcceso.h"
#include "controls/InteraccionNalvo.h"
#include "controls/Precalentamiento.h"
#include "controls/frmBuscar_EnArbol.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "controls/frmMsgBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/SeleccionarRegistro.h"
#include "platform/Conexion.h"
#include "platform/Entorno.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "reports/TareasIntercambio.h"
#include "startup/ConexionesAdelantadas.h"
#include "startup/ConexionesInicio.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"
#include "treasury/banks/TareasBancos.h"
#include "treasury/cheques/TareasCheques.h"
#include "treasury/cashplan/TareasCaja.h"
#include "treasury/income/TareasIngresos.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/listings/TareasListados.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/payees/TareasBeneficiarios.h"
#include "treasury/payments/TareasPagos.h"
#include "treasury/refunds/TareasDevoluciones.h"
#include "treasury/retentions/TareasRetenciones.h"
#include "treasury/transfers/TareasTransferencias.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

QStringList textos(const QVariantList& lista) {
  QStringList t;
  for (const auto& v : lista) t << v.toString();
  return t;
}

controles::EnlaceBuscador enlaceDe(ClaseForm& cl) {
  return {[&cl] { return cl.GetUltimoDatoABuscar(); }, [&cl](const QString& v) { cl.SetUltimoDatoABuscar(v); },
          [&cl] { Func_NalvoABM::PintarGrilla(cl); }};
}

// The form controller's search button opens the generic search dialogs.
void RegistrarBuscadores() {
  ClaseForm::RegistrarBuscadores(
      [](ClaseForm& cl, QTableView& grilla) {
        plataforma::Recordset* rec = cl.pfrecPrincipal();
        if (!rec || rec->RecordCount() == 0) return;
        const controles::EnlaceBuscador enlace = enlaceDe(cl);
        controles::frmBuscar_EnGrilla::Buscar(*rec, grilla, textos(cl.GetArray(kArrayCampos)),
                                              textos(cl.GetArray(kArrayTitulos)), &enlace, true);
      },
      [](ClaseForm& cl, QTreeWidget& arbol) {
        const controles::EnlaceBuscador enlace = enlaceDe(cl);
        controles::frmBuscar_EnArbol::Buscar(arbol, arbol.window(), cl.TituloBusqueda(), cl.DescripcionBusqueda(),
                                             &enlace, true, true, 99);
      });
}

// The start-up's questions and notices: each also written to standard
// error, so a start that fails says why there on every platform. Where
// nobody can answer a box (Qt's offscreen and minimal platforms) none is
// shown: each is answered as a box closed without choosing (its last
// button), and a failed start ends instead of waiting for a click.
class InteraccionArranque : public plataforma::Interaccion {
 public:
  InteraccionArranque(plataforma::Interaccion& programa, QString ejecutable, bool sinRespuesta)
      : programa_(programa), ejecutable_(std::move(ejecutable)), sinRespuesta_(sinRespuesta) {}

  int mostrarMensaje(const plataforma::PedidoMensaje& pedido) override {
    QString texto = pedido.texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    std::fputs((ejecutable_ + QStringLiteral(": ") +
                (pedido.titulo.isEmpty() ? QString() : pedido.titulo + QStringLiteral(": ")) + texto + '\n')
                   .toLocal8Bit()
                   .constData(),
               stderr);
    std::fflush(stderr);
    return sinRespuesta_ ? controles::ResultadoSinBoton(controles::BotonesDeConjunto(pedido.botones))
                         : programa_.mostrarMensaje(pedido);
  }
  std::optional<QString> pedirTexto(const QString& prompt, const QString& titulo, const QString& inicial,
                                    bool oculto) override {
    if (sinRespuesta_) return std::nullopt;
    return programa_.pedirTexto(prompt, titulo, inicial, oculto);
  }
  std::optional<QString> elegirArchivo(const plataforma::PedidoArchivo& pedido) override {
    if (sinRespuesta_) return std::nullopt;
    return programa_.elegirArchivo(pedido);
  }
  int ejecutarModal(QDialog& ventana) override {
    return sinRespuesta_ ? int(QDialog::Rejected) : programa_.ejecutarModal(ventana);
  }

 private:
  plataforma::Interaccion& programa_;
  QString ejecutable_;
  bool sinRespuesta_;
};

// The start-up, from the single-copy check to the main window, with its
// messages as InteraccionArranque says; the program's own after it.
NalvoMain::Arranque Arrancar(const QString& ejecutable) {
  const QString nombre = QGuiApplication::platformName();
  const bool sinRespuesta = nombre == QLatin1String("offscreen") || nombre == QLatin1String("minimal");
  std::unique_ptr<plataforma::Interaccion> delPrograma = plataforma::instalarInteraccion(
      std::make_unique<InteraccionArranque>(plataforma::interaccion(), ejecutable, sinRespuesta));
  const NalvoMain::Arranque resultado = NalvoMain::Main();
  plataforma::instalarInteraccion(std::move(delPrograma));
  return resultado;
}

}  // namespace

namespace Programa {

void Preparar() {
  // Every message from here on is shown in the program's own box.
  plataforma::instalarInteraccion(std::make_unique<controles::InteraccionNalvo>());
  // Screens show Spanish texts; numbers keep the program's own format
  // (controles::formatoNumerico) and SQL text is always written in the C form.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  // Every window opens inside the screen, however large it was made.
  plataforma::ajustarVentanasAlMostrar();

  Acceso::RegistrarPasosInicio();
  // The treasury's parameters and working year, first in the main window's load.
  Glob_QMB::RegistrarCargaParametrosGlobales();
  RegistrarBuscadores();
  // The first pick list's window is made while the user reads the menu.
  controles::AgregarPasoPrecalentamiento(&Func_NalvoGeneral::PrepararVentanaSeleccion);
  // The windows openers run by name, then each subsystem puts its tasks
  // behind their menu codes.
  TareasMaestros::RegistrarVentanas();
  TareasCaja::RegistrarVentanas();
  TareasPagos::RegistrarVentanas();
  TareasDevoluciones::RegistrarVentanas();
  TareasRetenciones::RegistrarVentanas();
  TareasIngresos::RegistrarVentanas();
  TareasIntercambio::RegistrarVentanas();
  TareasListados::RegistrarVentanas();
  TareasBeneficiarios::RegistrarVentanas();
  TareasTransferencias::RegistrarVentanas();
  TareasBancos::RegistrarVentanas();
  TareasCheques::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();
}

int Correr(int argc, char** argv, arranque::ConexionesAdelantadas* adelantadas) {
  // The launcher's command line, read before anything else.
  QStringList palabras;
  for (int i = 1; i < argc; ++i) palabras << QString::fromLocal8Bit(argv[i]);
  Func_NalvoGeneral::FijarLineaDeComandos(palabras.join(' '));
  QString ejecutable = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
  if (ejecutable.isEmpty()) ejecutable = QStringLiteral("quimbalda");
  // Without a screen Qt would abort: whoever started the program by hand
  // learns why on the terminal instead, and the start fails as any other.
  // A display that is named but does not answer counts as none.
  const bool hayPantalla = arranque::HayPantalla();
  const std::string sinRespuesta = hayPantalla ? arranque::PantallaXSinRespuesta() : std::string();
  if (!hayPantalla || !sinRespuesta.empty()) {
    const QString motivo =
        hayPantalla ? QStringLiteral("la pantalla %1 no responde (DISPLAY").arg(QString::fromLocal8Bit(sinRespuesta.c_str()))
                    : QStringLiteral("no hay pantalla donde mostrarse (ni DISPLAY ni WAYLAND_DISPLAY");
    if (Func_NalvoGeneral::ObtenerArgumentos(10).size() < 5)
      NalvoMain::ExplicarPalabras(ejecutable);
    else
      std::fputs((ejecutable + QStringLiteral(": ") + motivo + QStringLiteral("; QT_QPA_PLATFORM=offscreen la evita)\n"))
                     .toLocal8Bit()
                     .constData(),
                 stderr);
    return 1;
  }
  plataforma::conservarMemoriaLiberada();

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quimbalda"));
  Preparar();

  // A lost connection ends the program once its message is shown.
  Func_NalvoErrores::FijarFinPorConexionPerdida([] { QCoreApplication::exit(1); });
  // What an idle program's transactions took only to read is given back
  // every second, so no schema change (and no login behind it) waits for it.
  QTimer ocio;
  QObject::connect(&ocio, &QTimer::timeout, [] { plataforma::Conexion::liberarOciosas(); });
  ocio.start(1000);

  Func_NalvoGeneral::UsarConexionesAdelantadas(adelantadas);
  // A start that ends before the main window is a failed start, and so is
  // a run that lost its connection.
  const bool ventana = Arrancar(ejecutable) == NalvoMain::Arranque::VentanaPrincipal;
  int resultado = ventana && !Func_NalvoErrores::ConexionPerdida() ? QApplication::exec() : 1;
  if (Func_NalvoErrores::ConexionPerdida()) resultado = 1;
  ocio.stop();
  // The connections end here, before the application: the server rolls back
  // whatever they had begun and not committed.
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return resultado;
}

}  // namespace Programa
