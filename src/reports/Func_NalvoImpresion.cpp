/*
 * Runs print jobs against one report engine shared by the whole program. A job opens with
 * RPT_Inicializar, which disables the calling windows, clears the engine and adds the standard
 * header formulas. The setters then load formulas, sort fields, query, copies and destination into
 * that same engine. RPT_ImprimirReporte closes the job: it finds the template, connects the
 * engine, and sends the result to the preview window or the printer through EjecutarReporte.
 * Failures collect in the shared job state, so they are logged and shown in one place just before
 * the windows are enabled again. Starting a second job before the first ends would overwrite that
 * state.
 */
#include "reports/Func_NalvoImpresion.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/informes/MotorInforme.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/frmRptCartel.h"
#include "reports/frmRptContenedor.h"
#include "startup/ArchivosServidor.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace Func_NalvoImpresion {

namespace {

// State of the current job. The windows are held in QPointer because one may be destroyed while
// the job runs; the pointer then turns null and the code that gives the windows back skips it.
struct Trabajo {
  informes::MotorInforme motor;
  int contadorFormulas = 0;
  int contadorOrden = 0;
  QPointer<QWidget> formLlamante;
  QPointer<QWidget> formAnterior;
  QString nombreAnterior;
  QPointer<QWidget> formConsultaGenerica;
  // Whether the caller's cancel and close buttons were enabled before the job, so that a button
  // the window itself had disabled is not switched on at the end.
  bool habilitadoCancelar = false;
  bool habilitadoCerrar = false;
  bool huboError = false;
  bool cancelado = false;  // the user cancelled the print: told already
  QString textoError;
  QString conexionReporte;
  // What the report logs and the failure messages of the run name.
  QString nombreRpt;
  QString titulo;
  QString nombreForm;
  UbicacionPlantilla ubicacion;
};

// Built on first use and kept until the program ends, so engine settings stay from one job to the
// next unless RPT_Inicializar resets them.
Trabajo& trabajo() {
  static Trabajo t;
  return t;
}

// A null window or a missing button is ignored, so callers can name buttons that a given window
// may not have.
void habilitar(QWidget* ventana, const char* boton, bool si) {
  if (!ventana) return;
  if (auto* b = ventana->findChild<QWidget*>(QLatin1String(boton))) b->setEnabled(si);
}

// CmdImprimir, or CmdAceptar where the window has no print button.
void habilitarImprimir(QWidget* ventana, bool si) {
  if (!ventana) return;
  if (ventana->findChild<QWidget*>(QStringLiteral("CmdImprimir")))
    habilitar(ventana, "CmdImprimir", si);
  else
    habilitar(ventana, "CmdAceptar", si);
}

bool habilitado(QWidget* ventana, const char* boton) {
  QWidget* b = ventana ? ventana->findChild<QWidget*>(QLatin1String(boton)) : nullptr;
  return b && b->isEnabled();
}

void botonesConsultaGenerica(QWidget* ventana, bool si) {
  for (const char* b : {"CmdImprimir", "CmdFiltrar", "CmdOrden"}) habilitar(ventana, b, si);
}

// The name as the window list gives it, upper-cased.
QString nombreVentana(QWidget* w) {
  // The two lists are read as parallel: the position of the window in the first gives its name in
  // the second. A window that is not loaded gives an empty name.
  const QList<QWidget*> v = plataforma::formulariosCargados();
  const QStringList n = plataforma::nombresFormularios();
  const int i = v.indexOf(w);
  return i >= 0 && i < n.size() ? n[i].toUpper() : QString();
}

// Returns the name as it is spelled on disk, because a path built from the caller's spelling would
// fail on a case-sensitive file system. A missing folder or file gives an empty string.
QString buscarSinMayusculas(const QString& carpeta, const QString& nombre) {
  const QDir dir(carpeta);
  if (!dir.exists()) return {};
  for (const QString& f : dir.entryList(QDir::Files))
    if (f.compare(nombre, Qt::CaseInsensitive) == 0) return f;
  return {};
}

void devolverVentanas() {
  Trabajo& t = trabajo();
  if (!t.formLlamante) return;
  t.formLlamante->setEnabled(true);
  if (t.formAnterior && t.nombreAnterior != QLatin1String("FRMPOSINICIO")) t.formAnterior->setEnabled(true);
  if (t.formConsultaGenerica) {
    t.formConsultaGenerica->setEnabled(true);
    botonesConsultaGenerica(t.formConsultaGenerica, true);
  }
  habilitarImprimir(t.formLlamante, true);
  // These two go back to the state RPT_Inicializar read, whereas the print button is simply
  // enabled.
  habilitar(t.formLlamante, "CmdCancelar", t.habilitadoCancelar);
  habilitar(t.formLlamante, "CmdCerrar", t.habilitadoCerrar);
}

// Copies an engine error into the job but does not clear an earlier one; the flag is reset by
// RPT_Inicializar and again when a run with a valid template starts.
void registrarError() {
  Trabajo& t = trabajo();
  if (t.motor.error().hay()) {
    t.huboError = true;
    t.textoError = t.motor.error().texto();
  }
}

// A failure of the run: to the report error log and, unless the user has
// been told already, message 71 (template of the owning system) or 2002.
void avisarFalla(const QString& texto, bool mostrar) {
  Trabajo& t = trabajo();
  Func_NalvoLogs::GrabarLogErrorReporte(QStringLiteral("QMB"), t.nombreForm,
                                        {t.titulo, t.ubicacion.ruta, t.motor.consultaSQL()}, texto);
  if (mostrar)
    Func_NalvoErrores::MostrarMensaje(t.ubicacion.enCarpetaPropia ? 71 : 2002,
                                      {t.nombreRpt + QStringLiteral("\r\n") + texto});
}

// The logo of the municipality takes its rows from its own template.
bool esSubinformeLogo(const QString& nombre) {
  const QString n = informes::nombreSubinforme(nombre).toUpper();
  return n == QLatin1String("DOV_LOGOMUNI.RPT") || n == QLatin1String("DOV_LOGOMUNI.RPT - 01");
}

// Subreports whose query PROP_SUBREPORTES gives take it from there.
void consultasDeSubinformes(informes::MotorInforme& motor, const QString& nombreRpt) {
  // Selecting a subreport redirects setConsultaSQL to it, so each query is set right after its own
  // selection.
  for (int i = 0; i < motor.cantidadSubinformes(); ++i) {
    const QString s = motor.nombreSubinforme(i);
    if (esSubinformeLogo(s)) continue;
    if (const auto q = RPT_QuerySubreporte(nombreRpt.toUpper(), s.toUpper())) {
      motor.setSubinformeActual(s);
      motor.setConsultaSQL(*q);
    }
  }
  // Back to the main report: the caller reads consultaSQL next and must get the main query, not
  // that of the last subreport.
  motor.setSubinformeActual(QString());
}

}  // namespace

informes::MotorInforme& RptActivo() { return trabajo().motor; }
int ContadorFormulas() { return trabajo().contadorFormulas; }
int ContadorOrden() { return trabajo().contadorOrden; }
bool HuboErrorReporte() { return trabajo().huboError; }
const QString& TextoErrorReporte() { return trabajo().textoError; }

// Must come before the other RPT_ calls of a job, since it wipes the engine and restarts the
// formula and sort counters.
void RPT_Inicializar(bool hora) {
  Trabajo& t = trabajo();
  frmResources::Descargar();
  const QList<QWidget*> v = plataforma::formulariosCargados();
  // Callers are told apart by their place at the end of the window list. With A, B and C loaded, C
  // is the caller, B the previous window, and A counts only if it is FRMRPTGENERICO.
  t.formLlamante = v.isEmpty() ? nullptr : v.last();
  t.formAnterior = v.size() >= 2 ? v[v.size() - 2] : nullptr;
  t.nombreAnterior = nombreVentana(t.formAnterior);
  t.formConsultaGenerica =
      v.size() >= 3 && nombreVentana(v[v.size() - 3]) == QLatin1String("FRMRPTGENERICO") ? v[v.size() - 3] : nullptr;

  habilitarImprimir(t.formLlamante, false);
  // Read before the buttons and the windows are disabled: isEnabled is also false for a child of a
  // disabled window, so a later reading would lose the real state.
  t.habilitadoCancelar = habilitado(t.formLlamante, "CmdCancelar");
  t.habilitadoCerrar = habilitado(t.formLlamante, "CmdCerrar");
  habilitar(t.formLlamante, "CmdCancelar", false);
  habilitar(t.formLlamante, "CmdCerrar", false);
  botonesConsultaGenerica(t.formConsultaGenerica, false);
  for (QWidget* w : {t.formLlamante.data(), t.formAnterior.data(), t.formConsultaGenerica.data()})
    if (w) w->setEnabled(false);

  // The engine is reset before the first formula is added, or the reset would take the header
  // formulas with it.
  t.motor.reiniciar();
  t.huboError = false;
  t.textoError.clear();
  t.contadorFormulas = 0;
  RPT_AgregarFormula(QStringLiteral("municipalidad=") +
                     RPT_EntrecomillarFormula(RptOrganismo + u' ' + RptNombreOrg, QStringLiteral(" ")));
  // One reading of the clock serves both formulas, so the date and the time belong to the same
  // instant even around midnight.
  const QDateTime ahora = Func_NalvoGeneral::FechaServidor(true);
  RPT_AgregarFormula(QStringLiteral("fecha='") + ahora.toString(QStringLiteral("dd/MM/yyyy")) + u'\'');
  if (hora) RPT_AgregarFormula(QStringLiteral("hora='") + ahora.toString(QStringLiteral("hh:mm")) + u'\'');
  t.contadorOrden = 0;
  t.motor.setDestino(informes::MotorInforme::kDestinoVentana);
  t.motor.setCopias(1);
}

void RPT_AgregarFormula(const QString& texto) {
  Trabajo& t = trabajo();
  // The index is used and then advanced: the first formula of a job takes 0, the next 1. Texts
  // have the form name=expression.
  t.motor.setFormula(t.contadorFormulas++, texto);
}

void RPT_SetSQLQuery(const QString& sql) {
  // Makes sure the query goes to the main report, even if a caller had selected a subreport
  // through RptActivo.
  RptActivo().setSubinformeActual(QString());
  RptActivo().setConsultaSQL(sql);
}

void RPT_SetFormulaSeleccion(const QString& formula) { RptActivo().setFormulaSeleccion(formula); }

// Accepts a direction sign followed by a field in braces, such as +{tabla.campo}. A rejected text
// shows a message and uses up no sort index, so the accepted fields stay numbered without gaps.
void RPT_SetOrdenCampos(const QString& campo) {
  auto aviso = [](const char* texto) {
    plataforma::PedidoMensaje p;
    p.texto = QString::fromUtf8(texto);
    plataforma::interaccion().mostrarMensaje(p);
  };
  if (!campo.startsWith(u'+') && !campo.startsWith(u'-'))
    return aviso("Error Interno. El parámetro de comenzar con el signo + o -. RPT_SetOrdenCampos");
  // The length is tested first so that reading campo[1] stays within the text.
  if (campo.size() < 3 || campo[1] != u'{' || !campo.endsWith(u'}'))
    return aviso("Error Interno. El parámetro debe contener llaves. RPT_SetOrdenCampos");
  Trabajo& t = trabajo();
  t.motor.setCampoOrden(t.contadorOrden++, campo);
}

void RPT_SetCopias(int copias) { RptActivo().setCopias(copias); }

void RPT_SetDestino(int destino) {
  if (destino == 0 || destino == 1) RptActivo().setDestino(destino);
}

int RPT_LargoTramoFiltro(const QString& texto) { return std::min<int>(texto.size(), 220); }

QString RPT_EntrecomillarFormula(const QString& texto, const QString& separador) {
  QString s = texto;
  // Quotes are doubled last, so those inside the separator are covered too. With " - " as
  // separator, a CR LF b'c becomes 'a - b''c'.
  s.replace(u'\r', separador).remove(u'\n').replace(u'\'', QStringLiteral("''"));
  return u'\'' + s + u'\'';
}

void RPT_SetFiltroYOrden(const QString& filtro, const QString& orden) {
  QString texto = filtro.isEmpty() ? QStringLiteral("Filtro aplicado : Ninguno")
                                   : QStringLiteral("Filtro aplicado: ") + filtro;
  // The limit includes the heading put before the filter. Past it the function leaves before
  // adding either the filter or the order formula.
  if (texto.size() > 1000) {
    Func_NalvoErrores::MostrarMensajeError(
        QString::fromUtf8("El filtro supera los 1000 caractéres y no podrá ser mostrado"), QStringLiteral("Error interno"));
    return;
  }
  // Cuts the text into filtro1 to filtro4. A filter of 500 characters plus its 17-character
  // heading gives pieces of 220, 220 and 77, so filtro4 is not set. The cut comes before the
  // quoting, so a doubled quote is never split between two formulas.
  for (int n = 1; n <= 4 && !texto.isEmpty(); ++n) {
    const int largo = RPT_LargoTramoFiltro(texto);
    RPT_AgregarFormula(QStringLiteral("filtro%1=").arg(n) +
                       RPT_EntrecomillarFormula(texto.left(largo), QStringLiteral(" - ")));
    texto.remove(0, largo);
  }
  // chr(13) stays outside the quotes because the report evaluates it as part of the expression,
  // which puts a line break before the text.
  RPT_AgregarFormula(orden.isEmpty() ? QStringLiteral("Orden1= chr(13)+'Orden Aplicado : Ninguno'")
                                     : QStringLiteral("Orden1= chr(13)+") +
                                           RPT_EntrecomillarFormula(QStringLiteral("Orden aplicado: ") + orden,
                                                                    QStringLiteral(" ")));
}

QString CarpetaDeSistema(const QString& nombreRpt) {
  const QString p = nombreRpt.left(3).toUpper();
  if (p == QLatin1String("HOL")) return QStringLiteral("Presupuesto");
  if (p == QLatin1String("VEK")) return QStringLiteral("Vekaria");
  if (p == QLatin1String("LUP")) return QStringLiteral("Contabilidad");
  if (p == QLatin1String("QMB")) return QStringLiteral("Quimbalda");
  return QStringLiteral("Dov");
}

UbicacionPlantilla BuscarPlantilla(const QString& nombreRpt) {
  UbicacionPlantilla u;
  // A bare file name only: the name never leads out of the template folders.
  if (nombreRpt.isEmpty() || nombreRpt.contains(u'/') || nombreRpt.contains(u'\\') || nombreRpt.startsWith(u'.'))
    return u;
  QString base = RutaInstalacion;
  if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
  const QString sistema = CarpetaDeSistema(nombreRpt);
  // Tried in order, and the first usable file wins. The flag marks the owning system's folders; it
  // later decides which message a failure shows.
  const struct { QString carpeta; bool propia; } intentos[] = {
      {sistema + QStringLiteral("/Reportes/Formato85/"), true},
      {sistema + QStringLiteral("/Reportes/Formato60/"), true},
      {QStringLiteral("Dov/Reportes/Formato60/"), false},
  };
  for (const auto& i : intentos) {
    QString real = buscarSinMayusculas(base + i.carpeta, nombreRpt);
    // A template the workstation keeps only in its local copy is used too.
    if (real.isEmpty() && i.propia) {
      const QString local = ArchivosServidor::CopiaLocalPlantilla(i.carpeta + nombreRpt);
      if (!local.isEmpty()) real = buscarSinMayusculas(QFileInfo(local).path(), nombreRpt);
    }
    if (real.isEmpty()) continue;
    // The owning system's templates are resolved through ArchivosServidor, while the shared folder
    // is read straight from the installation path.
    const QString ruta = i.propia ? ArchivosServidor::RutaPlantilla(i.carpeta + real) : base + i.carpeta + real;
    // A path that does not lead to an existing file is passed over, and the search goes on with
    // the next folder.
    if (QFileInfo(ruta).isFile()) {
      u.ruta = ruta;
      u.enCarpetaPropia = i.propia;
      return u;
    }
  }
  return u;
}

std::optional<QString> RPT_QuerySubreporte(const QString& nomRpt, const QString& nomSubrpt) {
  const plataforma::Valor q = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT Query FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("PROP_SUBREPORTES")) +
      QStringLiteral(" WHERE (Nom_rpt=") + plataforma::literalTextoSiempre(nomRpt) + QStringLiteral(")AND(Nom_Subrpt=") +
      plataforma::literalTextoSiempre(nomSubrpt) + QStringLiteral(")"));
  // A blank query counts as none, so a row left empty does not replace the query of the template.
  if (q.esNulo() || q.texto().trimmed().isEmpty()) return std::nullopt;
  return q.texto();
}

// The result tells the caller whether to open the preview, not whether the report went well: a
// printer run returns false even when it succeeds. The outcome is in HuboErrorReporte.
bool EjecutarReporte() {
  Trabajo& t = trabajo();
  bool resultado = false;
  switch (t.motor.destino()) {
    case informes::MotorInforme::kDestinoVentana:
      t.motor.iniciar();
      resultado = true;
      break;
    case informes::MotorInforme::kDestinoImpresora: {
      // The notice runs the print; any ending but done is the run's failure.
      frmRptCartel cartel;
      if (!cartel.MostrarCartel(t.motor)) {
        t.huboError = true;
        t.textoError = cartel.TextoError();
        t.cancelado = cartel.EstadoFinal() == frmRptCartel::kCancelado;
      }
      return false;
    }
    default:
      Func_NalvoErrores::MostrarMensajeError(
          QString::fromUtf8("La función EjecutarReporte de Func_NalvoImpresion no contempla la opción de rpt.Destination"),
          QStringLiteral("Error Interno"));
      return false;
  }
  // Reached by the preview alone; the printer branch has already taken its error from the notice.
  registrarError();
  return resultado;
}

// Runs the job prepared since RPT_Inicializar. No path returns early, so every run reaches the
// failure notice and the return of the windows at the end.
void RPT_ImprimirReporte(QWidget* form, ClaseForm* cl, const QString& titulo, const QString& nombreRpt,
                         QWidget* contenedor, int zoom, int modoConexion, const QString& impresora) {
  Q_UNUSED(modoConexion);  // one connection serves every report: the program's own
  Trabajo& t = trabajo();
  informes::MotorInforme& motor = t.motor;
  UltimoReporte = nombreRpt;
  const QString nombreForm = form ? nombreVentana(form) : QString();
  // Kept in an optional so that the wait cursor can be ended before a dialog or the modal preview
  // opens.
  std::optional<plataforma::CursorEspera> espera(std::in_place);
  motor.setTitulo(titulo);
  t.cancelado = false;

  const UbicacionPlantilla u = BuscarPlantilla(nombreRpt);
  // Stored before anything can fail, because avisarFalla takes the names and the path for its log
  // and message from here.
  t.nombreRpt = nombreRpt;
  t.titulo = titulo;
  t.nombreForm = nombreForm;
  t.ubicacion = u;
  // False both when no file was found and when the engine refuses the file; the path tells the two
  // cases apart below.
  const bool encontrada = !u.ruta.isEmpty() && motor.setArchivoPlantilla(u.ruta);
  if (!encontrada) {
    t.huboError = true;
    t.textoError = motor.error().hay() ? motor.error().texto()
                                       : informes::ErrorInforme::de(informes::kErrorPlantillaNoEncontrada, nombreRpt,
                                                                    QStringLiteral("No se encontró la plantilla"))
                                             .texto();
    if (!u.ruta.isEmpty()) {
      // Read but not valid: the error the engine gives at start.
      motor.iniciar();
      registrarError();
    }
  } else {
    QString base = RutaInstalacion;
    if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
    // Subreports are looked for like the main template, in the owning system's folder and in the
    // shared one.
    motor.setCarpetasSubinformes({base + CarpetaDeSistema(nombreRpt) + QStringLiteral("/Reportes/Formato60"),
                                  base + QStringLiteral("Dov/Reportes/Formato60")});
    motor.setConexion(ConexionPrincipal.get());
    t.conexionReporte = CadenaConexion;
    if (cl) cl->RegistrarImpreEnAuditoria();
    // Templates name their tables {OWNER}.tabla: the engine puts the user's owner there.
    motor.setPropietario(OwnerBase.isEmpty() ? QString::fromLatin1(informes::MotorInforme::kPropietarioPorDefecto)
                                             : OwnerBase);
    consultasDeSubinformes(motor, nombreRpt);
    // A query set by the caller wins; the engine is asked for one only when none was given.
    if (motor.consultaSQL().isEmpty()) motor.recuperarConsulta();
    const QString sql = motor.consultaSQL();
    if (!sql.isEmpty())
      Func_NalvoLogs::GrabarLogSQLReporte(QStringLiteral("QMB"), nombreForm, {titulo, u.ruta, sql});
    // Drops any earlier failure, so the flag tested at the end speaks of this run.
    t.huboError = false;
    if (motor.destino() != informes::MotorInforme::kDestinoVentana) {
      if (!impresora.isEmpty()) motor.setImpresora(impresora);
      espera.reset();
      EjecutarReporte();
    } else {
      // The preview: the engine's view inside the preview window.
      frmRptContenedor propia;
      frmRptContenedor* ventana = qobject_cast<frmRptContenedor*>(contenedor);
      if (!ventana) ventana = &propia;
      // Sized from the free area of the primary screen: 1920 by 1080 gives 1900 by 993, as the
      // fractions are cut off.
      if (const QScreen* s = QGuiApplication::primaryScreen())
        ventana->resize(int(s->availableGeometry().width() * 0.99), int(s->availableGeometry().height() * 0.92));
      ventana->setMotor(&motor);
      ventana->AlFallar = avisarFalla;
      // Set before the engine starts, since the start needs to know where its view belongs.
      motor.setVentanaPadre(ventana->Contenido());
      const bool ok = EjecutarReporte();
      espera.reset();
      if (ok) {
        motor.setZoom(zoom);
        ventana->MostrarZoom(zoom);
        ventana->setWindowTitle(titulo);
        plataforma::interaccion().ejecutarModal(*ventana);
      }
      // The engine outlives this window, which may be the local one about to be destroyed, so both
      // are unlinked here to leave no dangling pointer for the next job.
      motor.setVentanaPadre(nullptr);
      ventana->setMotor(nullptr);
      ventana->AlFallar = nullptr;
    }
  }
  espera.reset();
  // A cancelled print is still logged, but shows no second message.
  if (t.huboError) avisarFalla(t.textoError, !t.cancelado);
  devolverVentanas();
}

}  // namespace Func_NalvoImpresion
