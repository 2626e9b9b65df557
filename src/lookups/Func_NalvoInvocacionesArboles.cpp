/*
 * Runs the windows in which the user picks an account, a dependency, a jurisdiction or a resource,
 * and returns the accepted text, or an empty string when nothing was accepted. A ClaseForm carries
 * the request: the pickers fill in its table names and query, put the texts to locate in
 * kArrayAnchosTexto and then run the window. EjecutarSeleccionArbol hands its answer back in a
 * string list, while EjecutarABM leaves it in kArraySalida of the ClaseForm. The answer therefore
 * has to be copied out before LiberarClaseForm is called.
 */
#include "lookups/Func_NalvoInvocaciones.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmSeleccion.h"
#include "controls/ItemCombo.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "startup/Lista.h"

#include <QComboBox>
#include <QPointer>
#include <QTreeWidget>

namespace Func_NalvoInvocaciones {

using Func_NalvoOwner::CalificarConOwner;

namespace {

constexpr int kMensajeSinDatos = 249;

// The texts the window looks for when it opens, one per item of sCadena.
void TextosALocalizar(ClaseForm& cl, const QString& sCadena) {
  ::Lista lista;
  lista.Init(sCadena, QStringLiteral(";"));
  // With no items the array is left as it was, since an upper bound of -1 would make no sense.
  if (lista.count < 1) return;
  cl.ReDimArray(kArrayAnchosTexto, lista.count - 1, false);
  // Lista counts from 1 and the array from 0, so "A;B" puts item 1 in slot 0 and item 2 in slot 1.
  for (int i = 0; i < lista.count; ++i) cl.SetItemArray(kArrayAnchosTexto, i, lista.GetItemArray(i + 1));
}

// The caller's value as the one text to locate (and an empty last one).
void ValorALocalizar(ClaseForm& cl, const QString& valor) {
  // The second argument is the last index, not a size: 1 gives slots 0 and 1, and just slot 0 is
  // filled.
  cl.ReDimArray(kArrayAnchosTexto, 1, false);
  cl.SetItemArray(kArrayAnchosTexto, 0, valor);
}

// value(0) gives an empty string for an empty list, so an accepted window without output looks to
// the caller like a cancelled one.
QString PrimerElemento(bool aceptado, const QStringList& salida) { return aceptado ? salida.value(0) : QString(); }

// State 0 means accepted. This reads from the ClaseForm itself, so it must run before
// LiberarClaseForm.
QString SalidaCero(const ClaseForm& cl) {
  return cl.pfEstadoAceptarCancelar == 0 ? cl.GetItemArray(kArraySalida, 0).toString() : QString();
}

}  // namespace

// Reuses the window's tree between calls where it can. sCadena holds the texts to locate,
// separated by ";".
QString SeleccionarCuentaContable(frmCtasContables* frm, const QString& sCadena, const QString& prefijo,
                                  bool soloBancarias) {
  if (!frm) return {};
  auto cl = std::make_unique<ClaseForm>();
  cl->pfbDescargarForm = false;
  cl->pfsNomLogicoTabla = QStringLiteral("Cuentas Contables");
  // The tree kept from an earlier call serves only the same request.
  const QString pedido = QStringLiteral("%1|%2|%3").arg(EjercicioActual).arg(prefijo).arg(soloBancarias);
  QTreeWidget& arbol = *frm->Arbol();
  // The key joins working year, prefix and bank flag, as in "2024|11|1", so a change in one of the
  // three reloads the tree. An empty tree is loaded even when the key matches.
  if (arbol.topLevelItemCount() == 0 || frm->ArbolCargadoPara != pedido) {
    Func_NalvoArbol::CargarArbolCuentasContables(arbol, prefijo, soloBancarias);
    frm->ArbolCargadoPara = pedido;
  }
  TextosALocalizar(*cl, sCadena);
  QStringList salida;
  // PrimerElemento takes salida by reference and reads it after both arguments are evaluated, so
  // it sees what the run has just written.
  const QString resultado = PrimerElemento(cl->EjecutarSeleccionArbol(frm, salida, true), salida);
  Func_NalvoGeneral::LiberarClaseForm(cl);
  return resultado;
}

// Loads the tree on each call and destroys the window at the end. The caller must not use frm
// afterwards; frmCtasContables::Instancia builds a new one because its QPointer has become null.
QString SeleccionarCuentaBancariaEnArbol(frmCtasContables* frm, const QString& sCadena, const QString& prefijo,
                                         bool conTransitorias, bool soloTransitorias, int filtroMoneda,
                                         const QString& moneda) {
  if (!frm) return {};
  // Becomes null if the window is destroyed while it runs, which keeps the cleanup below from
  // touching or deleting it a second time.
  QPointer<frmCtasContables> ventana(frm);
  auto cl = std::make_unique<ClaseForm>();
  cl->pfbDescargarForm = false;
  cl->pfsNomLogicoTabla = QStringLiteral("Cuentas Contables");
  Func_NalvoArbol::CargarArbolCuentasBancarias(*frm->Arbol(), prefijo, conTransitorias, soloTransitorias,
                                               filtroMoneda, moneda);
  // The tree now holds a different set of accounts. With an old key left in place,
  // SeleccionarCuentaContable could take these nodes for the answer to its own request and skip
  // the load.
  frm->ArbolCargadoPara.clear();
  TextosALocalizar(*cl, sCadena);
  QStringList salida;
  // Black nodes are the ones that may be chosen.
  const QString resultado = PrimerElemento(cl->EjecutarSeleccionArbol(frm, salida, false, 0), salida);
  if (ventana) {
    Func_NalvoArbol::ContraerArbol(*ventana->Arbol());
    delete ventana.data();
  }
  Func_NalvoGeneral::LiberarClaseForm(cl);
  return resultado;
}

// Returns just the code of the chosen dependency. Without a jurisdiction neither the query nor the
// tree is given one to filter by.
QString SeleccionarDependencia(const std::optional<QString>& jurisdiccion, const QString& sCadena,
                               const QString& ausNombreTarea, QWidget* FormOrigen) {
  auto cl = std::make_unique<ClaseForm>();
  cl->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("dependencias"));
  cl->pfsNomLogicoTabla = QStringLiteral("Dependencias");
  cl->pfsQuery = QStringLiteral("SELECT * FROM ") + cl->pfsNomFisicoTabla;
  // A present but empty jurisdiction still adds the condition; leaving out the filter takes an
  // empty optional.
  if (jurisdiccion) cl->pfsQuery += QStringLiteral(" WHERE jurisdiccion=") + plataforma::literalTexto(*jurisdiccion);
  cl->ausNombreTarea = ausNombreTarea;
  if (FormOrigen) cl->FormOrigen = FormOrigen;
  auto* ventana = new frmSeleccion;
  Func_NalvoArbol::CargarArbolDependencias(*ventana->Arbol(), jurisdiccion);
  TextosALocalizar(*cl, sCadena);
  QStringList salida;
  QString texto = PrimerElemento(cl->EjecutarSeleccionArbol(ventana, salida), salida);
  // The code is what comes before " - ".
  const qsizetype separador = texto.indexOf(QLatin1String(" - "));
  // "12 - Compras" becomes "12". The first separator counts, so a further " - " inside the name
  // does no harm, and a text without one is returned whole.
  if (separador >= 0) texto.truncate(separador);
  Func_NalvoGeneral::LiberarClaseForm(cl);
  return texto;
}

// Offers the jurisdictions either as a tree or as a list window. texto is written only when the
// user accepts, so on cancel the caller keeps its earlier value.
QString SeleccionarJurisdiccion(QWidget* formOrigen, VentanaABM* form, const QString& valor, QString& texto,
                                bool EnArbol, bool SoloVigentes) {
  if (!form) return {};
  const QString anio = plataforma::literalTexto(QString::number(EjercicioActual));
  const QString tabla = CalificarConOwner(QStringLiteral("JURISDICCIONES"));
  auto cl = std::make_unique<ClaseForm>();
  cl->pfsNomFisicoTabla = tabla;
  cl->pfsNomLogicoTabla = QStringLiteral("Jurisdicciones");
  cl->pfsCampoOrden = QStringLiteral("jurisdiccion");
  cl->sIdentifTarea = QStringLiteral("JURISDICCIONES");
  cl->FormOrigen = formOrigen;
  // A missing start counts as 1900 and a missing end as 3000, so open-ended rows stay in force.
  // For 2024, a row from 2020 with no end passes: '2020' <= '2024' and '3000' >= '2024'. The
  // bounds are compared as text, hence the quoted year.
  const QString vigentes = QStringLiteral("COALESCE(VIGENTE_DESDE,'1900') <=%1 AND COALESCE(VIGENTE_HASTA,'3000') >=%1")
                               .arg(anio);
  if (SoloVigentes) {
    cl->pfsQuery = QStringLiteral(" SELECT * FROM %1 WHERE %2 ").arg(tabla, vigentes);
  } else {
    // In force, and either with a programme structure in the year or not
    // to be chosen itself (the grey entries that group the others).
    cl->pfsQuery = QStringLiteral(" SELECT * FROM %1 j WHERE ((j.jurisdiccion IN (SELECT ep.jurisdiccion FROM %2 ep"
                                  " WHERE ep.anio_presup = %3)) OR seleccionable = 'N') AND %4 ")
                       .arg(tabla, CalificarConOwner(QStringLiteral("ESTRUC_PROG")),
                            QString::number(EjercicioActual), vigentes);
  }
  ValorALocalizar(*cl, valor);
  QString resultado;
  if (EnArbol) {
    cl->SetTipoForm(kFormSeleccion);
    QStringList salida;
    if (cl->EjecutarSeleccionArbol(form, salida)) {
      texto = salida.value(0);
      // The code takes the first 10 characters of the entry, the same width as the digit groups in
      // NivelJurisdiccion; texto keeps the whole entry.
      resultado = texto.left(10);
    }
  } else {
    cl->SetTipoForm(kFormABMSeleccion);
    // The window's commits stay apart from the caller's open work.
    cl->pfsession = ConexionAuxiliar.get();
    cl->EjecutarABM(form, QStringLiteral("JURISDICCIONES"), false);
    resultado = SalidaCero(*cl);
    // Here the window returns a single value, so texto and the result are the same.
    if (cl->pfEstadoAceptarCancelar == 0) texto = resultado;
  }
  Func_NalvoGeneral::LiberarClaseForm(cl);
  return resultado;
}

// Builds the statement without running it. The left joins keep resources that have no origin or
// economic character, and those get '0' as the code. to_char pads tipo, concepto and subconcepto
// to two digits, so 3 reads "03".
QString ConsultaRecursosPorRubro(int anioPresup, const QStringList& tipos) {
  const QString anio = QString::number(anioPresup);
  QString sql =
      QStringLiteral(
          "SELECT to_char(r.tipo,'FM00') AS tipo, r.clase::text AS clase, to_char(r.concepto,'FM00') AS concepto,"
          " to_char(r.subconcepto,'FM00') AS subconcepto, r.denominacion, r.denominacion_ab, r.totalizadora,"
          " r.anio_presup, COALESCE(viori.codigo::text,'0') AS cod_ori, COALESCE(vicar.codigo,'0') AS cod_car,"
          " calculado, modificado, devengado, percibido"
          " FROM %1 r"
          " LEFT JOIN %2 viori ON viori.anio_presup=r.anio_presup AND viori.tipo=r.tipo AND viori.clase=r.clase"
          " AND viori.concepto=r.concepto AND viori.subconcepto=r.subconcepto"
          " LEFT JOIN %3 vicar ON vicar.anio_presup=r.anio_presup AND vicar.tipo=r.tipo AND vicar.clase=r.clase"
          " AND vicar.concepto=r.concepto AND vicar.subconcepto=r.subconcepto"
          " WHERE r.anio_presup = %4")
          .arg(CalificarConOwner(QStringLiteral("recursos")), CalificarConOwner(QStringLiteral("vi_rub_ori")),
               CalificarConOwner(QStringLiteral("vi_rub_car")), anio);
  if (!tipos.isEmpty()) {
    QStringList pruebas;
    // Types 11 and 12 give "r.tipo =11 OR r.tipo =12". The brackets added below keep the year
    // condition applying to both; an empty list adds no filter.
    for (const QString& t : tipos) pruebas << QStringLiteral(" r.tipo =") + plataforma::literalNumeroTexto(t);
    sql += QStringLiteral(" AND (") + pruebas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  }
  return sql;
}

// Runs the query once beforehand so that no window opens without data, then gives the same text to
// the window.
QString SeleccionarRecursoPorRubro(VentanaABM* form, const QString& idTarea, const QString& valor,
                                   bool EnSeleccion, int anioPresup, const QStringList& tipos) {
  if (!form) return {};
  const QString sql = ConsultaRecursosPorRubro(anioPresup, tipos);
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  // A query that failed to open and one without rows end the same way: message and empty result.
  if (!rs.abierto() || rs.RecordCount() == 0) {
    Func_NalvoErrores::MostrarMensaje(kMensajeSinDatos, {QStringLiteral("Datos")});
    return {};
  }
  auto cl = std::make_unique<ClaseForm>();
  cl->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("recursos"));
  cl->pfsNomLogicoTabla = QStringLiteral("Recursos por Rubro");
  cl->pfsQuery = sql;
  // The statement has no ORDER BY of its own, so the order is stated here.
  cl->pfsCampoOrden = QStringLiteral("tipo,clase,concepto,subconcepto");
  cl->pfsession = ConexionAuxiliar.get();
  cl->SetTipoForm(EnSeleccion ? kFormABMSeleccion : kFormABM);
  ValorALocalizar(*cl, valor);
  // The budget years, standing on the one asked for.
  if (auto* anios = qobject_cast<QComboBox*>(form->miembro(QStringLiteral("ComboPresu")))) {
    // Clearing, filling and positioning the combo would otherwise fire its change handlers
    // halfway. The blocker ends with this block, so signals work again when the window runs.
    const QSignalBlocker quieto(anios);
    anios->clear();
    // CargarComboEjercicios appends to the combo, which is why it is cleared first; false leaves
    // out the year after the server's.
    Func_NalvoCalend::CargarComboEjercicios(*anios, false);
    // A budget year kept in the classifier is offered even when the
    // calendar has none of its days.
    plataforma::Recordset presupuestos;
    FyG_Nalvo::CargarRecordset(presupuestos, QStringLiteral("SELECT DISTINCT anio_presup FROM %1 ORDER BY 1 DESC")
                                                 .arg(CalificarConOwner(QStringLiteral("recursos"))));
    for (; presupuestos.abierto() && !presupuestos.Eof(); presupuestos.MoveNext()) {
      const QString anio = presupuestos.campo(0).texto();
      // Years already listed are skipped. The added ones go to the end, so the list may not run
      // strictly downwards.
      if (anios->findText(anio) < 0) controles::agregarItemCombo(*anios, anio, anio);
    }
    int i = anios->findText(QString::number(anioPresup));
    if (i < 0) {
      // The requested year may be in neither source; it is added so that the combo can stand on
      // it.
      controles::agregarItemCombo(*anios, QString::number(anioPresup), QString::number(anioPresup));
      i = anios->count() - 1;
    }
    anios->setCurrentIndex(i);
  }
  cl->EjecutarABM(form, idTarea, false);
  const QString resultado = SalidaCero(*cl);
  Func_NalvoGeneral::LiberarClaseForm(cl);
  return resultado;
}

namespace {

// The origin and economic-character lookups: a classifier window over
// `tabla` whose accepted entry is "<code> - <name>".
QString SeleccionarCodigoDeClasificador(VentanaABM* form, const char* tabla, const char* nombre, const char* tarea,
                                        const QString& valor, int largoCodigo, QString& denominacion) {
  if (!form) return {};
  plataforma::CursorEspera espera;
  auto cl = std::make_unique<ClaseForm>();
  cl->pfsNomFisicoTabla = CalificarConOwner(QString::fromLatin1(tabla));
  cl->pfsNomLogicoTabla = QString::fromUtf8(nombre);
  cl->pfsQuery = QStringLiteral("SELECT codigo, denominacion, totalizadora FROM %1 ORDER BY codigo, denominacion")
                     .arg(cl->pfsNomFisicoTabla);
  cl->SetTipoForm(kFormSeleccion);
  ValorALocalizar(*cl, valor);
  cl->EjecutarABM(form, QString::fromLatin1(tarea), false);
  const QString elegido = SalidaCero(*cl);
  Func_NalvoGeneral::LiberarClaseForm(cl);
  // On cancel denominacion is left untouched.
  if (elegido.isEmpty()) return {};
  // The 3 skips " - ". With a code length of 2, "12 - Ventas" gives the name from position 5,
  // "Ventas", and the code "12". Codes of another length would be cut in the wrong place.
  denominacion = elegido.mid(largoCodigo + 3);
  return elegido.left(largoCodigo);
}

}  // namespace

QString SeleccionarRecursoOrigen(VentanaABM* form, const QString& valor, QString& denominacion) {
  // Origin codes are cut at 2 characters.
  return SeleccionarCodigoDeClasificador(form, "REC_ORIG", "Recursos por Origen", "RECURSOSXORIGEN", valor, 2,
                                         denominacion);
}

QString SeleccionarRecursoCaracterEconomico(VentanaABM* form, const QString& valor, QString& denominacion) {
  // Economic-character codes are cut at 7 characters.
  return SeleccionarCodigoDeClasificador(form, "RE_CA_EC", "Recursos por Carácter Económico",
                                         "RECURSOSXCARACTERECONOMICO", valor, 7, denominacion);
}

}  // namespace Func_NalvoInvocaciones
