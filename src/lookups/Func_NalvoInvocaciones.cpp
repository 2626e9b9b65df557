#include "lookups/Func_NalvoInvocaciones.h"

#include "access/Despachador.h"
#include "controls/CajaTextoBase.h"
#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaABM.h"
#include "platform/Formularios.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace Func_NalvoInvocaciones {

namespace {

// The controller's array 3 carries the opener's input: element 0 is the
// value the window looks for in its grid when it opens.
constexpr int kArrayEntrada = 3;

const QString kVentanaParametricas = QStringLiteral("frmParametricas");

QString consultaTablaCodigos(const QString& tabla) {
  return QStringLiteral("SELECT CODIGO,DESCRIPCION  FROM ") + Func_NalvoOwner::CalificarConOwner(tabla);
}

// The window of that name, child of the main window; message 139 when
// this version has none.
VentanaABM* crear(const QString& nombre) {
  VentanaABM* v = RegistroVentanas::Crear<VentanaABM>(nombre, plataforma::formulariosCargados().value(0));
  if (!v) RegistroVentanas::AvisarNoDisponible();
  return v;
}

void fijarEntrada(ClaseForm& cl, const QString& valor) {
  cl.ReDimArray(kArrayEntrada, 1, false);
  cl.SetItemArray(kArrayEntrada, 0, valor);
}

// What a code-table choice gave back.
struct Eleccion {
  bool acepto = false;
  QString codigo;
  QString descripcion;
};

Eleccion leerEleccion(const ClaseForm& cl) {
  Eleccion e;
  e.acepto = cl.pfEstadoAceptarCancelar == 0 && cl.HayFilaElegida();
  if (e.acepto) {
    e.codigo = cl.GetItemArray(kArraySalida, 0).toString().trimmed();
    e.descripcion = cl.GetItemArray(kArraySalida, 1).toString().trimmed();
  }
  return e;
}

// The control's value after a choice of a code, by its kind; the result
// SeleccionarParametrica returns.
QString escribirEleccion(QWidget& control, const Eleccion& e) {
  if (auto* c = qobject_cast<controles::ComboTextBox*>(&control)) {
    const QString previo = c->Text();
    c->Actualizar();
    c->setText(e.acepto ? e.codigo : previo);
    return e.acepto ? e.codigo : previo;
  }
  if (auto* t = qobject_cast<controles::CajaTextoBase*>(&control)) {
    if (!e.acepto) return t->Text();
    t->setText(e.descripcion);
    return e.codigo;
  }
  if (auto* t = qobject_cast<QLineEdit*>(&control)) {
    if (!e.acepto) return t->text();
    t->setText(e.descripcion);
    return e.codigo;
  }
  if (auto* l = qobject_cast<QLabel*>(&control)) {
    if (!e.acepto) return l->text();
    l->setText(e.descripcion);
    return e.codigo;
  }
  if (auto* c = qobject_cast<QComboBox*>(&control)) {
    // Not accepted: the code of the current item (never its position).
    if (!e.acepto) return controles::codigoItemCombo(*c, c->currentIndex());
    c->setCurrentIndex(controles::indiceComboPorCodigo(*c, e.codigo));
    return e.codigo;
  }
  return e.acepto ? e.codigo : QString();
}

QString textoActual(QWidget& control) {
  if (auto* c = qobject_cast<controles::ComboTextBox*>(&control)) return c->Text();
  if (auto* t = qobject_cast<controles::CajaTextoBase*>(&control)) return t->Text();
  if (auto* t = qobject_cast<QLineEdit*>(&control)) return t->text();
  if (auto* l = qobject_cast<QLabel*>(&control)) return l->text();
  if (auto* c = qobject_cast<QComboBox*>(&control)) return c->currentText();
  return {};
}

}  // namespace

void AbrirParametrica(const QString& titulo, const QString& tabla, const QString& tarea, plataforma::Conexion* sesion) {
  VentanaABM* ventana = crear(kVentanaParametricas);
  if (!ventana) return;
  auto cl = std::make_unique<ClaseForm>();
  // Its commits and locks stay apart from the business transaction.
  cl->pfsession = sesion ? sesion : ConexionAuxiliar.get();
  TablaParametrica = tabla;
  cl->pfsQuery = consultaTablaCodigos(tabla);
  cl->pfsNomLogicoTabla = titulo;
  cl->pfTipoClase = kFormParametrica;
  cl->EjecutarABM(ventana, tarea, false);
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

QString SeleccionarParametrica(const QString& titulo, const QString& tabla, const QString& tarea, QWidget& control,
                               bool* acepto, bool soloLectura) {
  Eleccion e;
  if (VentanaABM* ventana = crear(kVentanaParametricas)) {
    auto cl = std::make_unique<ClaseForm>();
    cl->pfTipoClase = kFormABMSeleccion;
    if (!soloLectura) cl->pfsession = ConexionAuxiliar.get();
    TablaParametrica = tabla;
    cl->pfsQuery = consultaTablaCodigos(tabla);
    cl->pfsCampoOrden = QStringLiteral(" codigo");
    cl->pfsNomLogicoTabla = titulo;
    fijarEntrada(*cl, textoActual(control));
    cl->EjecutarABM(ventana, tarea, soloLectura);
    e = leerEleccion(*cl);
    Func_NalvoGeneral::LiberarClaseForm(cl);
  }
  if (acepto) *acepto = e.acepto;
  return escribirEleccion(control, e);
}

QString ElegirCodigoParametrica(const QString& ventana, const QString& titulo, const QString& tabla,
                                const QString& tarea, const QString& codigoActual, QString& descripcion) {
  VentanaABM* v = crear(ventana);
  if (!v) return codigoActual;
  auto cl = std::make_unique<ClaseForm>();
  if (!codigoActual.trimmed().isEmpty()) {
    cl->Version = 2;
    cl->pfbPideParametrosEntrada = false;
    fijarEntrada(*cl, codigoActual);
  }
  cl->pfTipoClase = kFormABMSeleccion;
  TablaParametrica = tabla;
  cl->pfsQuery = consultaTablaCodigos(tabla);
  cl->pfsCampoOrden = QStringLiteral(" codigo");
  cl->pfsNomLogicoTabla = titulo;
  cl->EjecutarABM(v, tarea, false);
  const Eleccion e = leerEleccion(*cl);
  Func_NalvoGeneral::LiberarClaseForm(cl);
  if (!e.acepto) return codigoActual;
  descripcion = e.descripcion;
  return e.codigo;
}

void AbrirSucursalesBancarias(const QString& ventana, const QString& tarea, int modo, const QString& banco,
                              QString& bancoElegido, QString& sucursal) {
  VentanaABM* v = crear(ventana);
  if (!v) {
    bancoElegido.clear();
    return;
  }
  auto cl = std::make_unique<ClaseForm>();
  cl->Version = 2;
  cl->pfTipoClase = modo;
  const QString tabla = Func_NalvoOwner::CalificarConOwner(QStringLiteral("Suc_Bancarias"));
  cl->pfsNomFisicoTabla = tabla;
  cl->pfsQueryAux = QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE (@)");
  // No branch until the window has put the bank in its box and asked for
  // that bank's branches itself.
  cl->pfsCondWhere = QStringLiteral("Cod_Banco IS NULL");
  cl->ArmarConsulta(false, true);
  cl->pfsCampoOrden = QStringLiteral("Num_Sucursal");
  cl->pfsNomLogicoTabla = QStringLiteral("Sucursales Bancarias");
  cl->pfTipoBlanqueoControl = 0;
  v->setProperty("codBanco", banco);
  v->setProperty("codSucu", sucursal);
  // The window stays until its choice is read.
  cl->pfbDescargarForm = false;
  const QPointer<VentanaABM> guardia(v);
  cl->EjecutarABM(v, tarea, false);
  if (guardia) {
    bancoElegido = guardia->property("cbSal").toString();
    sucursal = guardia->property("codSucu").toString();
    if (guardia->close()) delete guardia.data();
  }
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

QString ConsultaMaestro(const QString& tabla, const QString& tarea, long long codigo) {
  QString sql = QStringLiteral(" SELECT * ") + QStringLiteral(" FROM ") + Func_NalvoOwner::CalificarConOwner(tabla);
  const QString clave = tarea.toUpper();
  const QString campo = clave == QLatin1String("BENEFICIARIOS") ? QStringLiteral("cod_ben")
                        : clave == QLatin1String("CESIONARIOS") ? QStringLiteral("cod_ces")
                        : clave == QLatin1String("EMBARGOS")    ? QStringLiteral("cod_emb")
                                                                : QString();
  if (!campo.isEmpty()) sql += QStringLiteral(" WHERE ") + campo + QStringLiteral(" = ") + plataforma::literalNumero(codigo);
  return sql;
}

void AbrirBeneficiariosCesionariosEmbargos(const QString& ventana, const QString& titulo, const QString& tabla,
                                           const QString& tarea, long long codigo) {
  VentanaABM* v = crear(ventana);
  if (!v) return;
  auto cl = std::make_unique<ClaseForm>();
  cl->FormMaestro = v;
  cl->Version = 2;
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(tabla);
  cl->pfsQuery = ConsultaMaestro(tabla, tarea, codigo);
  cl->pfsCampoOrden.clear();
  cl->pfsNomLogicoTabla = titulo;
  cl->pfTipoBlanqueoControl = 2;
  cl->Tag = tarea;
  cl->EjecutarABM(v, tarea, false);
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

void RegistrarEnDespachador() {
  Despachador::RegistrarLanzador(QStringLiteral("AbrirParametrica"), [](const Despachador::Pedido& p) {
    AbrirParametrica(p.titulo, p.tabla, p.tarea);
  });
  Despachador::RegistrarLanzador(QStringLiteral("AbrirSucursalesBancarias"), [](const Despachador::Pedido& p) {
    QString banco, sucursal;
    AbrirSucursalesBancarias(p.ventana, p.tarea, p.tipo.toInt(), QString(), banco, sucursal);
  });
  Despachador::RegistrarLanzador(QStringLiteral("AbrirBeneficiariosCesionariosEmbargos"),
                                 [](const Despachador::Pedido& p) {
                                   AbrirBeneficiariosCesionariosEmbargos(p.ventana, p.titulo, p.tabla, p.tarea,
                                                                         p.numero.toLongLong());
                                 });
}

}  // namespace Func_NalvoInvocaciones
