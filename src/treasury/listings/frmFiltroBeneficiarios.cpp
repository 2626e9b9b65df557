/*
 * Builds the filter windows for three payee listings from data: a Clase describes each window's
 * rows, tables, view and reports, and a single class turns it into controls. The constructor
 * registers the rows in Clase order, so a row's position is its number everywhere: in the control
 * names, the accessors, the filter index and the column list of CondicionListado. A condition
 * exists in two forms, over the P, B, C and E aliases for the pick lists and ExistenRegistros, and
 * over the view's column names for Imprimir. Imprimir looks the listing up by its query name,
 * rebuilds the condition and hands the SQL, formulas and template to the report functions.
 */
#include "treasury/listings/frmFiltroBeneficiarios.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

using F = FiltroListadoPagadores;
using C = F::Control;

QString owner(const QString& nombre) { return Func_NalvoOwner::CalificarConOwner(nombre); }

// Each table as the rows and the pick lists name it.
struct DatosTabla {
  // Goes through the owner qualification before it reaches any SQL, so it holds the bare table
  // name.
  const char* tabla;
  // Must be the prefix that the rows' campo carries for this table: a row on "B.Cod_Ben" resolves
  // only where the table is joined as B.
  const char* alias;
  // This column and nombre are the two that the F3 lookup lists; the row's porNombre decides which
  // one comes back.
  const char* codigo;
  const char* nombre;
  const char* nomLogico;
  // The two headings are read as UTF-8 and may carry accents, while the names above are read as
  // Latin-1 and have to stay plain ASCII.
  const char* tituloCodigo;
  const char* tituloNombre;
  int anchoCodigo, anchoNombre;
};
// Indexed directly by the Tabla enumerator, so the entries must keep the enum's order: Embargos is
// 3 and has to find the "E" entry. A table added to the enum needs its entry at the same position.
const DatosTabla kTablas[] = {
    {"Proveedores", "P", "Cod_Prov", "Razon_Social", "Proveedores", "Proveedor", "Razón Social", 6, 50},
    {"Beneficiarios", "B", "Cod_Ben", "Apynom", "Beneficiarios", "Beneficiario", "Apellido y Nombres", 7, 51},
    {"Cesionarios", "C", "Cod_Ces", "Apynom", "Cesionarios", "Cesionario", "Apellido y Nombres", 7, 51},
    {"Embargos", "E", "Cod_Emb", "Autos", "Embargos", "Embargo", "Autos caratulados", 7, 51},
};

// Gives the qualified name, a space and the alias, for instance the owner's Cesionarios followed
// by " C". The constructor and ExistenRegistros both take their table text from here, which keeps
// the aliases the same in both.
QString tablaConAlias(F::Tabla t) {
  return owner(QString::fromLatin1(kTablas[t].tabla)) + u' ' + QString::fromLatin1(kTablas[t].alias);
}

// Derives five listings from two prefixes: "BEN" with "QMB_BEN" gives BEN_GENERAL on
// QMB_BEN_General.rpt, then BEN_X_SITUACION on QMB_BEN_X_SITUACION.rpt and its siblings. The
// report title stays empty, so Imprimir falls back to the window's own.
std::vector<F::Listado> listados(const char* prefijo, const char* plantilla) {
  std::vector<F::Listado> r;
  for (const char* sufijo : {"X_FECHA_ALTA", "X_FECHA_SITUACION", "X_SITUACION", "X_PROVEEDOR"})
    r.push_back({QString::fromLatin1(prefijo) + u'_' + QString::fromLatin1(sufijo),
                 QString::fromLatin1(plantilla) + u'_' + QString::fromLatin1(sufijo) + QStringLiteral(".rpt"), {}});
  // The general listing is built apart because its template ends in "_General" in mixed case,
  // unlike its code; inserting at the beginning puts it ahead of the four others.
  r.insert(r.begin(), {QString::fromLatin1(prefijo) + QStringLiteral("_GENERAL"),
                       QString::fromLatin1(plantilla) + QStringLiteral("_General.rpt"), {}});
  return r;
}

}  // namespace

// The description is a function-local static because the window keeps a reference to it, not a
// copy; it has to outlive every window built on it. The last four rows carry group 1 or 2, which
// sends each form's yes/no row and its due date to the same applicant frame.
const FiltroListadoPagadores::Clase& FiltroListadoPagadores::ClaseBeneficiarios() {
  // The window title and the row captions are read as UTF-8; the remaining texts here are read as
  // Latin-1, so an accent in them would come out garbled.
  static const Clase c{
      "frmFiltroBeneficiarios",
      "Filtro Beneficiarios y Poderes",
      Beneficiarios,
      {Proveedores},
      "Beneficiarios",
      "QMB_VIS_CONS_BEN",
      "LISTADO DE BENEFICIARIOS Y PODERES",
      "BENEFICIARIOS Y PODERES",
      listados("BEN", "QMB_BEN"),
      {
          {"&Tipo de Proveedor", C::TipoProveedor, "P.Tipo_Prov", "Tipo_Prov", Proveedores},
          {"&Situación", C::Situacion, "B.Situacion", "Situacion", Beneficiarios},
          {"&Motivo", C::Motivo, "B.Motivo", "Motivo", Beneficiarios, 5},
          {"Código de &Proveedor", C::Rango, "P.Cod_Prov", "Cod_Prov", Proveedores, 5, true},
          {"&Razón Social", C::Rango, "P.Razon_Social", "Razon_Social", Proveedores, 40, false, true},
          {"Código de &Beneficiario", C::Rango, "B.Cod_Ben", "Cod_Ben", Beneficiarios, 5, true},
          {"Apellido y &Nombre", C::Rango, "B.Apynom", "Apynom", Beneficiarios, 70, false, true},
          {"F560 pr&esentado", C::SiNo, "B.F5601", "F5601", Beneficiarios, 0, false, false, 1},
          {"&vencidos a la fecha", C::Vencimiento, "B.Fecha_Ven1", "Fecha_Ven1", Beneficiarios, 0, false, false, 1},
          {"F560 presentad&o", C::SiNo, "B.F5602", "F5602", Beneficiarios, 0, false, false, 2},
          {"vencidos a la fec&ha", C::Vencimiento, "B.Fecha_Ven2", "Fecha_Ven2", Beneficiarios, 0, false, false, 2},
      }};
  return c;
}

// The listings are written out instead of built by listados, since their codes and templates
// follow no common pattern and each has its own report title. Two secondary tables are named
// because the rows filter on suppliers and beneficiaries too.
const FiltroListadoPagadores::Clase& FiltroListadoPagadores::ClaseEmbargos() {
  static const Clase c{
      "frmFiltroEmbargos",
      "Filtro Embargos",
      Embargos,
      {Proveedores, Beneficiarios},
      "Embargos",
      "QMB_VIS_CONS_EMB",
      "LISTADO DE EMBARGOS",
      "EMBARGOS",
      {
          {QStringLiteral("EMBARGOS_GRAL"), QStringLiteral("QMB_EMB_General.rpt"), QStringLiteral("Embargos")},
          {QStringLiteral("EMB_X_JUZGADO"), QStringLiteral("QMB_CtaEMBxJuzgado.rpt"),
           QStringLiteral("Embargos por Juzgado")},
          {QStringLiteral("EMB_X_PROVEEDOR"), QStringLiteral("QMB_CtaEMBxProveedor.rpt"),
           QStringLiteral("Embargos por Proveedor")},
          {QStringLiteral("EMB_X_SITUACION"), QStringLiteral("QMB_CtaEMBxSituacion.rpt"),
           QString::fromUtf8("Embargos por Situación")},
          {QStringLiteral("EMB_X_FECHA_ALTA"), QStringLiteral("QMB_CtaEMBxFechaAlta.rpt"),
           QStringLiteral("Embargos por Fecha de Alta")},
      },
      {
          {"&Tipo de Proveedor", C::TipoProveedor, "P.Tipo_Prov", "Tipo_Prov", Proveedores},
          {"&Situación", C::Situacion, "E.Situacion", "Situacion", Embargos},
          {"&Motivo", C::Motivo, "E.Motivo", "Motivo", Embargos, 5},
          {"Código de &Proveedor", C::Rango, "P.Cod_Prov", "Cod_Prov", Proveedores, 5, true},
          {"&Razón Social", C::Rango, "P.Razon_Social", "Razon_Social", Proveedores, 40, false, true},
          {"Código de B&eneficiario", C::Rango, "B.Cod_Ben", "Cod_Ben", Beneficiarios, 5, true},
          {"Apellido y No&mbre", C::Rango, "B.Apynom", "Apynom", Beneficiarios, 70, false, true},
          {"Código de E&mbargo", C::Rango, "E.Cod_Emb", "Cod_Emb", Embargos, 5, true},
          {"Autos ca&ratulados", C::Rango, "E.Autos", "Autos", Embargos, 70, false, true},
          {"&Juzgado", C::Juzgado, "E.Juzgado", "Juzgado", Embargos},
      }};
  return c;
}

// Beneficiaries and assignees both have an Apynom column, told apart by alias in the pick lists.
// The view has one flat set of names, so the two rows map to BEN_Apynom and CES_Apynom; swapping
// them would filter the listing by the wrong person.
const FiltroListadoPagadores::Clase& FiltroListadoPagadores::ClaseCesionarios() {
  static const Clase c{
      "frmFiltroCesionarios",
      "Filtro Cesionarios",
      Cesionarios,
      {Proveedores, Beneficiarios},
      "Cesionarios",
      "QMB_VIS_CONS_CES",
      "LISTADO DE CESIONARIOS",
      "CESIONARIOS",
      listados("CES", "QMB_CES"),
      {
          {"&Tipo de Proveedor", C::TipoProveedor, "P.Tipo_Prov", "Tipo_Prov", Proveedores},
          {"&Situación", C::Situacion, "C.Situacion", "Situacion", Cesionarios},
          {"&Motivo", C::Motivo, "C.Motivo", "Motivo", Cesionarios, 5},
          {"Código de &Proveedor", C::Rango, "P.Cod_Prov", "Cod_Prov", Proveedores, 5, true},
          {"&Razón Social", C::Rango, "P.Razon_Social", "Razon_Social", Proveedores, 40, false, true},
          {"Código de B&eneficiario", C::Rango, "B.Cod_Ben", "Cod_Ben", Beneficiarios, 5, true},
          {"Apellido y No&mbre", C::Rango, "B.Apynom", "BEN_Apynom", Beneficiarios, 70, false, true},
          {"Código de Ces&ionario", C::Rango, "C.Cod_Ces", "Cod_Ces", Cesionarios, 5, true},
          {"Apellido y Nom&bre", C::Rango, "C.Apynom", "CES_Apynom", Cesionarios, 70, false, true},
      }};
  return c;
}

// Lays out the frames first, then walks the rows once, creating each row's controls and
// registering it with AgregarFiltro. Each case of the switch registers exactly one filter, which
// keeps filter index and row number equal; a new control kind must do the same.
FiltroListadoPagadores::FiltroListadoPagadores(const Clase& clase, QWidget* padre)
    : VentanaFiltro(padre), clase_(clase) {
  setObjectName(QString::fromLatin1(clase.nombre));
  QGridLayout* principal = FiltrosBeneficiarios::ArmarVentana(*this, QString::fromUtf8(clase.titulo));
  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  auto* filas = new QGridLayout(marco);
  filas->setColumnStretch(1, 1);
  filas->setColumnStretch(3, 1);
  principal->addWidget(marco, 0, 0);
  // One grid per group number. Slots 1 and 2 stay null unless some row names that group, so the
  // row loop below can use grupos[f.grupo] without a test as long as groups stay within 0 to 2.
  QGridLayout* grupos[3] = {filas, nullptr, nullptr};
  for (int g = 1; g <= 2; ++g) {
    bool usado = false;
    for (const Fila& f : clase.filas) usado = usado || f.grupo == g;
    if (!usado) continue;
    auto* caja = new QGroupBox(QStringLiteral("Solicitante %1").arg(g), marco);
    grupos[g] = new QGridLayout(caja);
    filas->addWidget(caja, 100, g == 1 ? 0 : 2, 1, 2);
  }
  ChkMinMax = new QCheckBox(QString::fromUtf8("A&plica mínimo y máximo"), this);
  ChkMinMax->setObjectName(QStringLiteral("ChkMinMax"));
  principal->addWidget(ChkMinMax, 1, 0);

  // The tables are stored with their aliases because the rows' fields are written with them. A
  // class may have one secondary table or two, and the second name is set only when there is a
  // second.
  sNomTablaPrincipal = tablaConAlias(clase.principal);
  if (!clase.secundarias.empty()) sNomTablaSecundaria1 = tablaConAlias(clase.secundarias[0]);
  if (clase.secundarias.size() > 1) sNomTablaSecundaria2 = tablaConAlias(clase.secundarias[1]);
  sNomTablaPrincipalLogico = QString::fromLatin1(clase.nombreLogico);

  const int n = int(clase.filas.size());
  // Both lists get one slot per row up front, so the accessors can index by row number, and a slot
  // left null means the row has no such control.
  desde_.assign(n, nullptr);
  hasta_.assign(n, nullptr);
  for (int i = 0; i < n; ++i) {
    const Fila& f = clase.filas[i];
    QGridLayout* g = grupos[f.grupo];
    const int r = g->rowCount();
    auto* check = new QCheckBox(QString::fromUtf8(f.titulo), g->parentWidget());
    check->setObjectName(QStringLiteral("Check%1").arg(i));
    g->addWidget(check, r, 0);
    const QString tabla = tablaConAlias(f.tabla);
    const QString campo = QString::fromLatin1(f.campo);
    // Shared by the plain combo cases: places the combo across the three value columns and
    // registers it through an adapter, as a QComboBox is not itself an editing control. It
    // captures the row's locals by reference and must not outlive this pass of the loop.
    auto combo = [&](QComboBox* c) {
      c->setObjectName(QStringLiteral("CboDesde%1").arg(i));
      g->addWidget(c, r, 1, 1, 3);
      desde_[i] = c;
      // The window owns the adapters while the filter holds bare pointers to them. Each lives on
      // the heap, so those pointers stay valid when the vector grows.
      adaptadores_.push_back(std::make_unique<controles::AdaptadorComboBox>(c));
      AgregarFiltro(tabla, campo, check, adaptadores_.back().get());
    };
    switch (f.control) {
      case Control::TipoProveedor: {
        auto* c = new QComboBox(this);
        Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
            *c, {}, false,
            QStringLiteral("SELECT codigo, descripcion FROM %1 ORDER BY descripcion").arg(owner(QStringLiteral("tipos_proveedores"))));
        combo(c);
        break;
      }
      case Control::Situacion: {
        auto* c = new QComboBox(this);
        // The caption is what the user sees and the letter is the item's code: "No Habilitado"
        // carries "N".
        for (const auto& [texto, codigo] :
             {std::pair{"Habilitado", "H"}, std::pair{"No Habilitado", "N"}, std::pair{"Baja", "B"}})
          controles::agregarItemCombo(*c, QString::fromLatin1(texto), QString::fromLatin1(codigo));
        combo(c);
        break;
      }
      case Control::SiNo: {
        auto* c = new QComboBox(this);
        controles::agregarItemCombo(*c, QStringLiteral("Si"), QStringLiteral("S"));
        controles::agregarItemCombo(*c, QStringLiteral("No"), QStringLiteral("N"));
        combo(c);
        break;
      }
      case Control::Motivo:
      case Control::Juzgado: {
        auto* c = new controles::ComboTextBox(this);
        c->setObjectName(QStringLiteral("CtbDesde%1").arg(i));
        // A length of 0 leaves the box's own limit in place; the court row sets none, while the
        // reason rows set 5.
        if (f.largo > 0) c->setMaxLength(f.largo);
        Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
            *c, f.control == Control::Motivo ? QStringLiteral("motivos_situacion_qmb") : QStringLiteral("juzgados"),
            false);
        g->addWidget(c, r, 1, 1, 3);
        desde_[i] = c;
        AgregarFiltro(tabla, campo, check, c);
        break;
      }
      case Control::Vencimiento: {
        auto* d = new controles::DateTimeBox(this);
        d->setObjectName(QStringLiteral("DtbDesde%1").arg(i));
        // An empty date is a valid choice here: it asks for the rows without a due date, whose IS
        // NULL condition QueryCampoComplementarioLocal leaves alone.
        d->setPermiteValueNull(true);
        g->addWidget(d, r, 1);
        desde_[i] = d;
        AgregarFiltro(tabla, campo, check, d, nullptr, true);
        break;
      }
      case Control::Rango: {
        auto* de = new controles::MyTextBox(this);
        auto* a = new controles::MyTextBox(this);
        de->setObjectName(QStringLiteral("MtbDesde%1").arg(i));
        a->setObjectName(QStringLiteral("MtbHasta%1").arg(i));
        auto* entre = new QLabel(f.digitos ? QStringLiteral("al") : QStringLiteral("a"), this);
        entre->setObjectName(QStringLiteral("Lbl%1").arg(i));
        g->addWidget(de, r, 1);
        g->addWidget(entre, r, 2);
        g->addWidget(a, r, 3);
        for (controles::MyTextBox* caja : {de, a}) {
          // Both ends of the range get the same length and the same permitted keys, so either
          // accepts whatever the other does.
          caja->setMaxLength(f.largo);
          // Names may carry an apostrophe (D'Angelo): values reach the SQL
          // as escaped literals, so the box takes it.
          caja->setKeysValidos(f.digitos ? QStringLiteral("0123456789")
                                         : controles::MyTextBox::kKeysValidosDefecto + u'\'');
        }
        desde_[i] = de;
        hasta_[i] = a;
        AgregarFiltro(tabla, campo, check, de, a, false, {}, entre);
        // F3: the table's rows by code or by name.
        const DatosTabla& t = kTablas[f.tabla];
        // The lookup runs long after the constructor has returned, so it copies the box pointer
        // and this flag; the table entry may be held by reference because kTablas is static.
        const bool porNombre = f.porNombre;
        for (controles::MyTextBox* caja : {de, a})
          AgregarConsulta(caja, [caja, &t, porNombre]() -> std::optional<QString> {
            // Tells a cancelled lookup from one that returned an empty text: without acceptance
            // the result is nullopt, not a value.
            bool acepto = false;
            const QString valor = Func_NalvoInvocaciones::SeleccionarDeTabla(
                QString::fromLatin1(t.nomLogico), owner(QString::fromLatin1(t.tabla)),
                {QString::fromLatin1(t.codigo), QString::fromLatin1(t.nombre)},
                QString::fromLatin1(porNombre ? t.nombre : t.codigo), {t.anchoCodigo, t.anchoNombre},
                {QString::fromUtf8(t.tituloCodigo), QString::fromUtf8(t.tituloNombre)}, porNombre ? 1 : 0,
                caja->Text(), false, {}, 0, acepto);
            if (!acepto) return std::nullopt;
            return valor;
          });
        break;
      }
    }
  }
  // Comes after the loop because it needs all the rows' controls to exist.
  SetTabIndexControlesFiltro();
  TerminarCarga();
}

FiltroListadoPagadores::~FiltroListadoPagadores() = default;

// The four accessors throw std::out_of_range for a row number beyond the class's rows, and return
// nullptr when the row holds another kind of control, as Combo does on a range row.
QComboBox* FiltroListadoPagadores::Combo(int fila) const { return qobject_cast<QComboBox*>(desde_.at(fila)); }
controles::MyTextBox* FiltroListadoPagadores::Desde(int fila) const {
  return qobject_cast<controles::MyTextBox*>(desde_.at(fila));
}
// Only range rows fill hasta_; for the others the stored pointer is null and so is the result.
controles::MyTextBox* FiltroListadoPagadores::Hasta(int fila) const {
  return qobject_cast<controles::MyTextBox*>(hasta_.at(fila));
}
controles::DateTimeBox* FiltroListadoPagadores::Fecha(int fila) const {
  return qobject_cast<controles::DateTimeBox*>(desde_.at(fila));
}

// The match is exact, including case. The result is a copy, and nullopt makes Imprimir stop before
// touching the report.
std::optional<FiltroListadoPagadores::Listado> FiltroListadoPagadores::BuscarListado(const QString& codigo) const {
  for (const Listado& l : clase_.listados)
    if (l.codigo == codigo) return l;
  return std::nullopt;
}

// For example, CAST(B.Fecha_Ven1 AS date)='2020-05-31' becomes CAST(B.Fecha_Ven1 AS
// date)<='2020-05-31'. Any other kind of row, and any text not of that form, gives an empty
// result.
QString FiltroListadoPagadores::QueryCampoComplementarioLocal(int i, const QString& condicion) const {
  // The template compares the day; these rows take every day up to it. A
  // row without a date keeps its IS NULL.
  if (clase_.filas.at(i).control != Control::Vencimiento) return {};
  // Has to match the text that the condition template produces, spacing and case included;
  // otherwise the test below fails and the row gets no replacement.
  const QString igual = QStringLiteral(" AS date)=");
  if (!condicion.startsWith(QStringLiteral("CAST(")) || !condicion.contains(igual)) return {};
  QString r = condicion;
  return r.replace(igual, QStringLiteral(" AS date)<="));
}

// Supplies one view column per row, ticked or not, in row order, since the names are matched to
// the filters by position. The row on C.Apynom thus filters the view on CES_Apynom.
QString FiltroListadoPagadores::CondicionListado() const {
  QStringList columnas;
  for (const Fila& f : clase_.filas) columnas << QString::fromLatin1(f.columna);
  return ArmarFiltro(columnas);
}

bool FiltroListadoPagadores::ExistenRegistros(const QString& condicion) const {
  // Suppliers, beneficiaries and the window's assignees or garnishments, on their keys.
  QString origen = tablaConAlias(Proveedores) + QStringLiteral(" JOIN ") + tablaConAlias(Beneficiarios) +
                   QStringLiteral(" ON P.Cod_Prov=B.Cod_Prov");
  // In the beneficiaries' window the main table is already joined as B, and joining it again would
  // repeat the alias. Garnishments instead add a join on E.Cod_Prov and E.Cod_Ben. These are inner
  // joins, so a supplier without a matching payee does not count.
  if (clase_.principal != Beneficiarios) {
    const QString a = QString::fromLatin1(kTablas[clase_.principal].alias);
    origen += QStringLiteral(" JOIN ") + tablaConAlias(clase_.principal) +
              QStringLiteral(" ON P.Cod_Prov=%1.Cod_Prov AND B.Cod_Ben=%1.Cod_Ben").arg(a);
  }
  return Func_NalvoGeneral::ExistenRegistros(origen, condicion);
}

// The two early exits, an unknown query name and a request that yields no SQL, come before
// RPT_Inicializar, so neither disturbs the report state.
bool FiltroListadoPagadores::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  const std::optional<Listado> listado = BuscarListado(pedido.NomFisicoConsulta);
  if (!listado) return false;
  // The condition from the rows over the view's own column names; the
  // caller's text (the same rows over the pick lists' aliases) is not
  // rewritten, so no value is ever touched.
  PedidoImpresion p = pedido;
  // An empty condition from the caller stays empty even if rows are ticked; otherwise the rows are
  // the only source, and the caller's text serves just as a sign that there is one.
  p.QueryCondicion = pedido.QueryCondicion.isEmpty() ? QString() : CondicionListado();
  const std::optional<QString> sql = ConsultaImpresion(owner(QString::fromLatin1(clase_.vista)), {}, p);
  if (!sql) return false;
  // The report functions take no handle and build up one shared report, so this reset precedes the
  // formulas and the query, and printing comes last.
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("Ejercicio=") + QString::number(EjercicioActual));
  RPT_SetSQLQuery(*sql);
  RPT_AgregarFormula(QStringLiteral("titulo=") +
                     RPT_EntrecomillarFormula(QString::fromLatin1(clase_.tituloListado), QStringLiteral(" ")));
  RPT_SetFiltroYOrden(pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  // EMB_X_JUZGADO prints under its own "Embargos por Juzgado", while BEN_GENERAL has no title and
  // takes "BENEFICIARIOS Y PODERES" from its class.
  const QString titulo =
      listado->tituloReporte.isEmpty() ? QString::fromLatin1(clase_.tituloReporte) : listado->tituloReporte;
  RPT_ImprimirReporte(this, nullptr, titulo, listado->plantilla, nullptr, 1, 0);
  return true;
}
