// The bank export routines of the import/export window: the files of a
// transfer-order batch by bank (header, details, trailer), the judicial
// payments' two files, the transfer file prepared on the server, the
// interbank and grants files of the user's prepared transfers, and the
// beneficiaries' file.
//
// Every layout run gets its filter and the server file as arguments of the
// exchange package, so the shared layout rows are never written; each
// export stops at the first routine or layout that fails and says so, and
// only a file that reached its destination counts as exported.

#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/IntercambioArchivos.h"
#include "reports/frmImpExpGral.h"
#include "startup/ArchivosServidor.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using Func_NalvoErrores::MostrarMensajeError;
using Func_NalvoOwner::CalificarConOwner;

// Title shared by the notices of this file, so that a refused check and a failed run look alike to
// the user.
const QString kAviso = QStringLiteral("Aviso");
const QString kNoSePudo = QStringLiteral("No se pudo realizar la Exportación");
// "Se ha exportado con Exito@", a notice: its icon says it went well.
constexpr int kMensajeExportado = 9023;

// A table named by the caller reaches SQL only as a plain identifier.
bool esIdentificador(const QString& nombre) {
  // Letters, digits and underscores, not starting with a digit: "OTB_2" passes, while "2_OTB",
  // "a.b" and an empty name fail. A dotted name is refused because CalificarConOwner is applied to
  // the bare name afterwards. The expression is static, so it is built once.
  static const QRegularExpression kIdentificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return kIdentificador.match(nombre).hasMatch();
}

}  // namespace

// Both values go in as numbers, so text typed as the batch number cannot alter the SQL: year 2024
// and " 57 " give "EJERCICIO=   2024  AND NRO_OTB=  57". Text that is not a number becomes 0. The
// result has no leading or trailing blank, so callers add their own before appending " and ...".
QString frmImpExpGral::CondicionLote() const {
  return QStringLiteral("EJERCICIO=   %1  AND NRO_OTB=  %2").arg(EjercicioOTB).arg(NroOTB.trimmed().toLongLong());
}

// Works out a proposed name, opens the save dialog with it and splits the answer into the folder
// and name boxes. It writes nothing to disk; the export routines later read both boxes.
void frmImpExpGral::PrepararArchivoSalida() {
  QString propuesta;
  // This task needs no reference table. Its proposal is a prefix, the server's time in 14 digits
  // and a fixed ending: 2 January 2024, 03:04:05 gives "PATEI20240102030405004.txt".
  // ExportarBeneficiarios later replaces it with the name found in the prepared header.
  if (Tarea == QLatin1String("EXP_BENEF")) {
    propuesta = QStringLiteral("PATEI") +
                Func_NalvoGeneral::FechaServidor(true).toString(QStringLiteral("yyyyMMddHHmmss")) +
                QStringLiteral("004.txt");
  } else {
    // The table name is pasted into the query below, so it has to pass as an identifier before any
    // SQL is built, whichever the task.
    if (TablaReferencia.trimmed().isEmpty() || !esIdentificador(TablaReferencia)) {
      MostrarMensajeError(QStringLiteral("No se puede exportar, falta la Tabla de Referencia"), kAviso);
      return;
    }
    QString rotulo;
    if (Tarea == QLatin1String("OB_BP")) {
      plataforma::Recordset rs;
      FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT nombre_archivo,rotulo FROM  ") +
                                         CalificarConOwner(TablaReferencia) + QStringLiteral(" WHERE cuenta = ") +
                                         plataforma::literalTexto(CuentaContable));
      // A query that did not open and an account without a row end the same way: no dialog is
      // shown and the boxes keep their text.
      if (!rs.abierto() || rs.Eof()) {
        MostrarMensajeError(
            QStringLiteral("No esta definido el encabezamiento de la OTB. Ver Configuración --> Encabezamiento OTB"),
            QStringLiteral("Error"));
        return;
      }
      // A null name becomes empty text, which is what makes the proposal below fall back to the
      // label.
      NombreArchivoCabecera = rs.campo(0).esNulo() ? QString() : rs.campo(0).texto();
      rotulo = rs.campo(1).texto();
    }
    // A name already in the box wins over any proposal. Otherwise OB_BP takes the header's file
    // name, or its label when that is empty, so "ORDENES" gives "ORDENES.txt"; other tasks offer
    // just the extension.
    propuesta = Mtb[1]->Text();
    if (propuesta.isEmpty()) {
      if (Tarea == QLatin1String("OB_BP"))
        propuesta = (NombreArchivoCabecera.isEmpty() ? rotulo : NombreArchivoCabecera) + QStringLiteral(".txt");
      else
        propuesta = QStringLiteral(".txt");
    }
  }
  plataforma::PedidoArchivo pedido;
  pedido.titulo = QStringLiteral("Destino del Archivo");
  // The folder and the name are joined without a separator, which relies on the folder box ending
  // in "/", as the split below leaves it.
  pedido.carpeta = Mtb[0]->Text() + propuesta;
  pedido.guardar = true;
  const auto elegido = plataforma::interaccion().elegirArchivo(pedido);
  // A cancelled dialog leaves both boxes as they were.
  if (!elegido || elegido->isEmpty()) return;
  // The last slash stays with the folder: "/datos/otb/lote.txt" has it at 10, giving "/datos/otb/"
  // and "lote.txt". Without a slash the index is -1, so the folder becomes empty and the whole
  // text is the name.
  const int barra = int(elegido->lastIndexOf(u'/'));
  Mtb[0]->setText(elegido->left(barra + 1));
  Mtb[1]->setText(elegido->mid(barra + 1));
}

// Counts the badly formed accounts of the batch, and the batch is good when there are none. A
// batch without rows therefore passes too.
bool frmImpExpGral::CuentasOTBCorrectas() {
  // Only the exported batch of its own year is checked: another batch's
  // accounts neither block this one nor pass for it.
  const QString lote = QStringLiteral(" WHERE EJERCICIO = %1   AND NRO_OTB = %2 ")
                           .arg(EjercicioOTB)
                           .arg(NroOTB.trimmed().toLongLong());
  const QString municipio = Func_NalvoSQL::LeerParametroConfig(QStringLiteral("DOV"),
                                                               QStringLiteral("COD_MUNICIPALIDAD"), QString());
  QString sql = QStringLiteral(" SELECT COUNT(*)  FROM ") + CalificarConOwner(QStringLiteral("QMB_VIS_OTB_V2")) + lote;
  // Here just the rows of bank 'BP' are checked, and the first "/" must be the last character but
  // one. "1234567/8" has length 9 and its slash at 8, and 8 + 1 = 9 passes; "123456/78" has it at
  // 7, and 8 differs from 9. The other branch checks the rows of every bank, but asks only for the
  // length and for some "/", so it accepts "123456/78".
  if (municipio != QLatin1String("1111"))
    sql += QStringLiteral("   AND COD_BANCO = 'BP'    AND((LENGTH(nro_cta_original) > 9) OR "
                          "        (strpos(nro_cta_original, '/') = 0) OR "
                          "        (strpos(nro_cta_original,'/') + 1 <> LENGTH(nro_cta_original))) ");
  else
    sql += QStringLiteral("   AND (LENGTH(NRO_CTA_ORIGINAL ) > 9 OR  (strpos(NRO_CTA_ORIGINAL,'/') = 0)) ");
  return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("0"))).texto() == QLatin1String("0");
}

// `campo` enters the SQL as it comes, so callers must pass a fixed column name, never user text;
// the other values are quoted as literals. An unacceptable table name returns a default value
// without running a query.
plataforma::Valor frmImpExpGral::RotuloCabecera(const QString& cabecera, const QString& origen,
                                                const QString& campo) const {
  if (!esIdentificador(TablaReferencia)) return {};
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT ") + campo + QStringLiteral(" FROM  ") +
                                            CalificarConOwner(TablaReferencia) + QStringLiteral(" WHERE cuenta = ") +
                                            plataforma::literalTexto(CuentaContable) +
                                            QStringLiteral("  and cabecera=") + plataforma::literalTexto(cabecera) +
                                            QStringLiteral(" and origen_tipo=") + plataforma::literalTexto(origen));
}

// Shared by every export here. The buttons are disabled because events are processed between
// layouts. "Exportar" stays disabled on return: TraerArchivoExportado enables it again when the
// copy is refused or fails, and otherwise the window is about to close or to write a second file.
bool frmImpExpGral::CorrerFormatos(const QList<CorridaFormato>& corridas, const QString& archivoServidor) {
  Progreso->setRange(0, int(corridas.size()) + 1);
  Progreso->setValue(0);
  Progreso->setVisible(true);
  CmdExportacion->setEnabled(false);
  CmdCerrar->setEnabled(false);
  // EjecutarImportarExportar clears this flag on failure, so it has to be raised before each
  // series or an earlier failure would spoil this one.
  ExportacionOk = true;
  bool ok = true;
  for (int i = 0; ok && i < corridas.size(); ++i) {
    // The server writes the file once, at its last layout.
    const bool ultima = i == corridas.size() - 1;
    // The last two arguments say "append" and "more to come". Three layouts run as (false, true),
    // (true, true), (true, false), and a single one as (false, false). Both the returned value and
    // the flag must be good for the loop to go on.
    ok = EjecutarImportarExportar(corridas[i].formato, corridas[i].condicion, archivoServidor, i > 0, !ultima) &&
         ExportacionOk;
    Progreso->setValue(i + 1);
    setTextoPanel(1, QStringLiteral("Exportando: paso %1 de %2").arg(i + 1).arg(Progreso->maximum()));
    // Lets the bar and the panel repaint while leaving clicks and keys in the queue, so the user
    // cannot start something else in the middle of the series.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  CmdCerrar->setEnabled(true);
  Progreso->setVisible(false);
  setTextoPanel(1, {});
  return ok;
}

void frmImpExpGral::AvisarExportado(const QString& detalle) {
  Func_NalvoErrores::MostrarMensaje(kMensajeExportado, {detalle});
}

// Last step of an export, after the layouts have produced the server file. A refusal or a failed
// copy returns false with the window open and "Exportar" enabled again if the rule still allows
// it.
bool frmImpExpGral::TraerArchivoExportado(const QString& archivoServidor, const QString& nombreLocal,
                                          const QString& detalleExito) {
  QString carpetaLocal = Mtb[0]->Text();
  // The folder may have been typed without its final slash. An empty folder stays empty, since
  // adding a slash would turn it into the root.
  if (!carpetaLocal.isEmpty() && !carpetaLocal.endsWith(u'/')) carpetaLocal += u'/';
  if (QFile::exists(carpetaLocal + nombreLocal)) {
    plataforma::PedidoMensaje pregunta;
    pregunta.texto = QStringLiteral("El archivo ") + carpetaLocal + nombreLocal +
                     QStringLiteral(" ya existe. ¿Desea reemplazarlo?");
    pregunta.titulo = kAviso;
    pregunta.botones = plataforma::SiNo;
    pregunta.icono = plataforma::IconoPregunta;
    pregunta.botonDefault = 256;
    // Any answer other than yes, including closing the question, keeps the existing file. No error
    // is shown, as this was the user's choice.
    if (plataforma::interaccion().mostrarMensaje(pregunta) != plataforma::RespSi) {
      CmdExportacion->setEnabled(ExportacionHabilitada());
      return false;
    }
  }
  if (!ArchivosServidor::TraerArchivoIntercambio(archivoServidor, carpetaLocal, nombreLocal)) {
    MostrarMensajeError(QStringLiteral("Se produjo un error copiando el archivo"), QStringLiteral("Error"));
    CmdExportacion->setEnabled(ExportacionHabilitada());
    return false;
  }
  AvisarExportado(detalleExito);
  // Set after the copy and not after the layouts, because a file left on the server does not count
  // as exported.
  ResultadoExito = true;
  return true;
}

// The server name is derived from the local one, and the same value goes to the layouts and to the
// copy, so what is fetched is what was just written. Callers pass `cerrar` as false when another
// file may follow, and must then close the window themselves.
bool frmImpExpGral::ExportarArchivo(const QList<CorridaFormato>& corridas, const QString& nombreLocal,
                                    const QString& detalleExito, bool cerrar) {
  const QString archivo = IntercambioArchivos::NombreEnServidor(nombreLocal);
  if (!CorrerFormatos(corridas, archivo)) {
    MostrarMensajeError(kNoSePudo, kAviso);
    if (cerrar) reject();
    return false;
  }
  // After a failed copy the window stays open for another try.
  if (!TraerArchivoExportado(archivo, nombreLocal, detalleExito)) return false;
  if (cerrar) accept();
  return true;
}

// CorrerFormatos writes in list order, so the order here is the order of the file. A ticked box
// with an empty layout code adds nothing, whereas the detail is added without looking at its code.
QList<frmImpExpGral::CorridaFormato> frmImpExpGral::CorridasOTB(const QString& cabecera,
                                                                const QString& condicionCabecera,
                                                                const QString& detalle,
                                                                const QString& condicionDetalle, const QString& pie,
                                                                const QString& condicionPie) const {
  QList<CorridaFormato> corridas;
  if (Check[2]->isChecked() && !cabecera.isEmpty()) corridas << CorridaFormato{cabecera, condicionCabecera};
  corridas << CorridaFormato{detalle, condicionDetalle};
  if (Check[4]->isChecked() && !pie.isEmpty()) corridas << CorridaFormato{pie, condicionPie};
  return corridas;
}

bool frmImpExpGral::CuentasDelLoteCorrectas() {
  if (CuentasOTBCorrectas()) return true;
  MostrarMensajeError(QStringLiteral("Existen Cuentas Incorrectas. No se pudo realizar la Exportación"), kAviso);
  return false;
}

// The test is for a null label, not for an empty one. It runs before any layout, so a missing
// header stops the export with nothing written.
bool frmImpExpGral::HayRotuloJudicial(const QString& cabecera) {
  if (!RotuloCabecera(cabecera, QStringLiteral("OBBPJ"), QStringLiteral("rotulo")).esNulo()) return true;
  MostrarMensajeError(QStringLiteral("Para la Cuenta Contable No Existe el Rótulo con cabecera ") + cabecera +
                          QStringLiteral(" del tipo OTB: Orden Bancaria BaPro Judicial, debe cargarlo en "
                                         "Configuración, Encabezamiento de OTB."),
                      kAviso);
  return false;
}

bool frmImpExpGral::ExportarOTB() {
  const QString cabecera = Mtb[2]->Text();
  // The label is required for these two tasks alone; others go straight to the account check.
  if ((Tarea == QLatin1String("OB_BP") || Tarea == QLatin1String("OB_OB")) &&
      RotuloCabecera(cabecera, QStringLiteral("OB"), QStringLiteral("rotulo")).esNulo()) {
    MostrarMensajeError(
        QStringLiteral("No existe Rotulo para la Cuenta, debe cargarlo en Configuración, Encabezamiento de OTB."),
        kAviso);
    return false;
  }
  if (!CuentasDelLoteCorrectas()) return false;
  const QString b = CondicionLote();
  // For OB_BP the filter also names the header code, to pick that header's row; the other tasks
  // filter by batch alone.
  const QString condicionCabecera =
      Tarea == QLatin1String("OB_BP")
          ? b + QStringLiteral(" and cabecera = ") + plataforma::literalTexto(cabecera) + u' '
          : b + u' ';
  return ExportarArchivo(CorridasOTB(cabecera, condicionCabecera, Mtb[3]->Text(), b + u' ', Mtb[4]->Text(), b + u' '),
                         Mtb[1]->Text(), QString(), true);
}

// First of the two judicial files: the layouts come from the window's boxes, the details are those
// whose cbu starts with '014', and the trailer is the row with entidad 0. It passes `cerrar` as
// false because the other banks' file may follow.
bool frmImpExpGral::ExportarOTBBancoProvincia() {
  const QString cabecera = Mtb[2]->Text();
  if (!HayRotuloJudicial(cabecera) || !CuentasDelLoteCorrectas()) return false;
  const QString b = CondicionLote();
  return ExportarArchivo(
      CorridasOTB(cabecera, b + QStringLiteral(" and cabecera = ") + plataforma::literalTexto(cabecera) + u' ',
                  Mtb[3]->Text(), u' ' + b + QStringLiteral(" and substr(cbu,1,3)='014'"), Mtb[4]->Text(),
                  b + QStringLiteral(" AND entidad= 0")),
      Mtb[1]->Text(), QStringLiteral(" el archivo para el Banco Provincia"), false);
}

// Counterpart of ExportarOTBBancoProvincia: fixed layouts instead of the window's, the details
// whose cbu does not start with '014', and the trailer with entidad 1. The "Cabecera" and "Pie"
// boxes still decide whether header and trailer are written.
bool frmImpExpGral::ExportarOTBOtrosBancos() {
  const QString cabecera = QStringLiteral("TRAN_C_TR2");
  if (!HayRotuloJudicial(cabecera)) return false;
  // The second file of the batch never takes the first one's name.
  QString nombre = RotuloCabecera(cabecera, QStringLiteral("OBBPJ"), QStringLiteral("nombre_archivo")).texto();
  // With no name of its own, or the same one, the file takes the first name plus an underscore.
  // "PAGOS.TXT" becomes "PAGOS_.TXT" by the replacement. That one is case-sensitive, so
  // "pagos.txt" comes out unchanged and is split at its last dot, giving "pagos_.txt". "pagos",
  // with no dot, becomes "pagos_".
  if (nombre.isEmpty() || nombre == Mtb[1]->Text()) {
    nombre = Mtb[1]->Text();
    nombre.replace(QStringLiteral(".TXT"), QStringLiteral("_.TXT"));
    if (nombre == Mtb[1]->Text()) {
      const int punto = int(nombre.lastIndexOf(u'.'));
      nombre = punto > 0 ? nombre.left(punto) + u'_' + nombre.mid(punto) : nombre + u'_';
    }
  }
  // Checked again because the first export, which has its own check, is skipped when the batch has
  // no details for it.
  if (!CuentasDelLoteCorrectas()) return false;
  const QString b = CondicionLote();
  return ExportarArchivo(CorridasOTB(cabecera, b + QStringLiteral(" and cabecera = 'TRAN_C_TR2' "),
                                     QStringLiteral("TRAN_I_TR2"), u' ' + b + QStringLiteral(" and substr(cbu,1,3) <>'014'"),
                                     QStringLiteral("TRAN_P_TR2"), b + QStringLiteral(" and entidad=1")),
                         nombre, QStringLiteral(" el archivo para Otros Bancos"), false);
}

// Counts the details on each side of the split first, so that no file is made for a side without
// rows. With 12 and 0 only the provincial file is written, with 0 and 5 only the other.
void frmImpExpGral::ExportarPagosJudiciales() {
  const QString sql = QStringLiteral("select count(*) from ") + CalificarConOwner(QStringLiteral("QMB_VIS_OTB_V2")) +
                      QStringLiteral(" WHERE ") + CondicionLote();
  const long long provincia =
      Func_NalvoGeneral::ObtenerValorSQL(sql + QStringLiteral(" and substr(cbu,1,3)='014' "), plataforma::Valor(QStringLiteral("0")))
          .texto()
          .toLongLong();
  const long long otros =
      Func_NalvoGeneral::ObtenerValorSQL(sql + QStringLiteral(" and substr(cbu,1,3)<>'014' "), plataforma::Valor(QStringLiteral("0")))
          .texto()
          .toLongLong();
  // The two files are one export: the second is not written when the first
  // failed.
  const bool ok = provincia == 0 || ExportarOTBBancoProvincia();
  if (ok && otros > 0) ExportarOTBOtrosBancos();
  // The window is closed here, once, because both exports were told not to close it.
  if (ResultadoExito)
    accept();
  else
    reject();
}

// `llamada` is the routine with its arguments already written in, so callers must build it from
// numbers.
bool frmImpExpGral::EjecutarPreparacion(const QString& llamada) {
  return FyG_Nalvo::EjecutarSQLSTP(CalificarConOwner(llamada));
}

// The server routines first fill work rows for this user, and the layouts then read those rows by
// the same user code. A failed first routine keeps the second from running.
bool frmImpExpGral::ExportarBeneficiarios() {
  const QString usuario = QString::number(CodUsuario);
  if (!EjecutarPreparacion(QStringLiteral("QMB_EXPORT_BENEFICIARIOS_DET(") + usuario + u')') ||
      !EjecutarPreparacion(QStringLiteral("QMB_EXPORT_BENEFICIARIOS_CAB(") + usuario + u')')) {
    MostrarMensajeError(kNoSePudo, kAviso);
    reject();
    return false;
  }
  // Can be read only after the preparation, which is what leaves the user's header row with the
  // name.
  const QString nombre =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT nombre_archivo FROM ") +
                                         CalificarConOwner(QStringLiteral("QMB_TMP_BENEFICIARIOS_CAB")) +
                                         QStringLiteral(" WHERE usuario = ") + usuario +
                                         QStringLiteral(" AND cod_inicio = '001'"))
          .texto();
  if (nombre.isEmpty()) {
    MostrarMensajeError(kNoSePudo, kAviso);
    reject();
    return false;
  }
  // The file bears the name the preparation gave it: the dialog chose the folder.
  Mtb[1]->setText(nombre);
  const QString condicion = QStringLiteral("USUARIO=") + usuario;
  // The three layouts are fixed and run in this order whatever the window's boxes say.
  return ExportarArchivo({{QStringLiteral("BENEFICIARIOS_CAB"), condicion},
                          {QStringLiteral("BENEFICIARIOS_DET"), condicion},
                          {QStringLiteral("BENEFICIARIOS_FIN"), condicion}},
                         nombre, QString(), true);
}

bool frmImpExpGral::ExportarTransferencias() {
  // The batch's own year, also when another one is the working year.
  const QString usuario = QString::number(CodUsuario);
  const QString ejercicio = QString::number(EjercicioOTB);
  // For year 2024, user 7 and batch 57 the calls are "QMB_EXPORT_TRANS_DET(2024, 7,57)" and then
  // "QMB_EXPORT_TRANS_CAB(2024, 7)"; the second takes no batch number.
  if (!EjecutarPreparacion(QStringLiteral("QMB_EXPORT_TRANS_DET(") + ejercicio + QStringLiteral(", ") + usuario +
                           u',' + QString::number(NroOTB.trimmed().toLongLong()) + u')') ||
      !EjecutarPreparacion(QStringLiteral("QMB_EXPORT_TRANS_CAB(") + ejercicio + QStringLiteral(", ") + usuario + u')')) {
    MostrarMensajeError(kNoSePudo, kAviso);
    reject();
    return false;
  }
  const QString u = QStringLiteral("USUARIO=") + usuario;
  const QString archivos = u + QStringLiteral(" and PRESTACION='PROVEEDOR'");
  const QString b = CondicionLote();
  // The closing layouts mirror the opening ones around the details, debit before credit. The
  // details add the batch and their COD_INICIO to the user's filter; the outer four select by user
  // and PRESTACION, without the batch.
  return ExportarArchivo({{QStringLiteral("TRAN_INI_ARCH"), archivos},
                       {QStringLiteral("TRAN_INI_LOTE"), archivos},
                       {QStringLiteral("TRAN_DETALLE_DEBITO"), u + QStringLiteral(" AND ") + b +
                                                                   QStringLiteral(" AND COD_INICIO = '003'")},
                       {QStringLiteral("TRAN_DETALLE_CREDITO"), u + QStringLiteral(" AND ") + b +
                                                                    QStringLiteral(" AND COD_INICIO = '004'")},
                       {QStringLiteral("TRAN_FIN_LOTE"), archivos},
                       {QStringLiteral("TRAN_FIN_ARCH"), archivos}},
                         Mtb[1]->Text(), QString(), true);
}

// The rows are selected by user alone, so the file holds whatever is prepared for that user,
// whichever batch the window was opened for.
bool frmImpExpGral::ExportarInterbanking() {
  const QString u = QStringLiteral("USUARIO=") + QString::number(CodUsuario);
  // The header always, the trailer when ticked.
  QList<CorridaFormato> corridas;
  // The "Cabecera" box is not consulted; a header is left out just when its layout code is empty.
  if (!Mtb[2]->Text().isEmpty()) corridas << CorridaFormato{Mtb[2]->Text(), u};
  corridas << CorridaFormato{Mtb[3]->Text(), u};
  if (Check[4]->isChecked() && !Mtb[4]->Text().isEmpty()) corridas << CorridaFormato{Mtb[4]->Text(), u};
  return ExportarArchivo(corridas, Mtb[1]->Text(), QString(), true);
}

bool frmImpExpGral::ExportarBecas() {
  const QString u = QStringLiteral("USUARIO=") + QString::number(CodUsuario);
  // No trailer in the grants file.
  QList<CorridaFormato> corridas;
  // Here, unlike in ExportarInterbanking, the header needs both its tick and a code.
  if (Check[2]->isChecked() && !Mtb[2]->Text().isEmpty()) corridas << CorridaFormato{Mtb[2]->Text(), u};
  corridas << CorridaFormato{Mtb[3]->Text(), u};
  return ExportarArchivo(corridas, Mtb[1]->Text(), QString(), true);
}
