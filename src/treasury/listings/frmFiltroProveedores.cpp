/*
 * Builds the supplier filter window, keeps its rows in step with the chosen system and prints one
 * of eight supplier listings. The constructor arms twelve filter rows with their F3 lookups and
 * then calls setSistema, which refills the supplier type combo and the per-row conditions.
 * Imprimir goes through ArmarListado, which picks the report template and writes the SQL, with the
 * condition that CondicionListado rebuilds over that listing's columns. CondicionTipoProv is the
 * shared restriction: the existence check, the row conditions and the supplier lookups all read it
 * from sistema_. ArmarVentana is a separate helper that lays out a filter window's frame.
 */
#include "treasury/listings/frmFiltroProveedores.h"

#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/Func_NalvoTextos.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace FiltrosBeneficiarios {

// Returns the still empty grid for the caller to fill with its rows. The main layout is installed
// on the window itself, so the window must not have a layout yet. Nothing is connected to the
// buttons here.
QGridLayout* ArmarVentana(VentanaFiltro& v, const QString& titulo) {
  v.setWindowTitle(titulo);
  auto* principal = new QVBoxLayout(&v);
  auto* filas = new QGridLayout;
  principal->addLayout(filas);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  // The first text of each pair becomes the object name and the second the caption, where the
  // ampersand marks the keyboard shortcut.
  for (const auto& [nombre, texto] :
       {std::pair{"CmdConsultar", "C&onsultar"}, std::pair{"CmdAceptar", "&Aceptar"}, std::pair{"CmdCancelar", "&Cancelar"}}) {
    auto* b = new QPushButton(QString::fromUtf8(texto), &v);
    b->setObjectName(QString::fromLatin1(nombre));
    botones->addWidget(b);
  }
  principal->addLayout(botones);
  principal->addWidget(v.BarradeEstado());
  return filas;
}

}  // namespace FiltrosBeneficiarios

namespace {

// Table and view names pass through here before they go into SQL text; column names and aliases do
// not.
QString ownerProv(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }

}  // namespace

frmFiltroProveedores::frmFiltroProveedores(QWidget* padre) : FiltroDeFilas(padre) {
  setObjectName(QStringLiteral("frmFiltroProveedores"));
  // The alias P is part of the table name because the code row filters on P.cod_prov and
  // ExistenRegistros joins a view that also has a cod_prov column, so the bare name would be
  // ambiguous there.
  sNomTablaPrincipal = ownerProv("Proveedores") + QStringLiteral(" P");
  sNomTablaPrincipalLogico = QStringLiteral("Proveedores");
  // Set before ArmarFilas because the last row takes it as its own table; ExistenRegistros joins
  // the same table.
  sNomTablaSecundaria1 = ownerProv("Cat_Agrup");
  auto consulta = [](const char* tabla) {
    return QStringLiteral("SELECT codigo, descripcion FROM %1 ORDER BY descripcion").arg(ownerProv(tabla));
  };
  // The position of an entry in this list, counted from 0, is the row's index everywhere else: 0
  // is the supplier code, 4 the CUIT, 6 and 7 the two date rows, 11 the line of business.
  // Inserting or moving an entry means changing the literal indexes below and the kFila constants
  // with it.
  ArmarFilas(QStringLiteral("Filtro de Proveedores"),
             {
                 {QString::fromUtf8("Có&digo de Proveedor"), TipoFila::Rango, QStringLiteral("P.cod_prov"), 5, true},
                 {QString::fromUtf8("&Razón Social"), TipoFila::Rango, QStringLiteral("razon_social"), 40, false,
                  QStringLiteral("a")},
                 {QStringLiteral("T&ipo de Proveedor"), TipoFila::Lista, QStringLiteral("tipo_prov")},
                 {QString::fromUtf8("&Nombre de Fantasía"), TipoFila::Rango, QStringLiteral("fantasia"), 40, false,
                  QStringLiteral("a")},
                 {QStringLiteral("CUI&T"), TipoFila::Rango, QStringLiteral("cuit"), 13, true},
                 {QString::fromUtf8("Posición frente al I.&V.A."), TipoFila::Lista, QStringLiteral("cod_iva"), 0, false,
                  {}, {}, consulta("POS_IVA")},
                 {QStringLiteral("&Fecha Alta en el Registro"), TipoFila::Fechas, QStringLiteral("fecha_alta")},
                 {QStringLiteral("Fecha de &Ult. Compra"), TipoFila::Fechas, QStringLiteral("fecha_ult_comp"), 0, false,
                  QStringLiteral("al"), {}, {}, true},
                 {QString::fromUtf8("Ca&lificación"), TipoFila::Lista, QStringLiteral("calif_prov"), 0, false, {}, {},
                  consulta("CALIFICACIONES")},
                 {QStringLiteral("&Estado"), TipoFila::Lista, QStringLiteral("cod_estado"), 0, false, {},
                  {{QStringLiteral("Normal"), QStringLiteral("0")},
                   {QStringLiteral("Suspendido"), QStringLiteral("1")},
                   {QStringLiteral("Baja"), QStringLiteral("2")}}},
                 {QString::fromUtf8("Códi&go Postal"), TipoFila::Rango, QStringLiteral("cod_postal"), 8, false,
                  QStringLiteral("a")},
                 {QStringLiteral("&Rubro"), TipoFila::Rango, QStringLiteral("descripcion"), 60, false, QStringLiteral("al"),
                  {}, {}, true, sNomTablaSecundaria1},
             });
  // The CUIT's blanks stand for the digits still missing.
  for (controles::MyTextBox* c : {Desde(kFilaCuit), Hasta(kFilaCuit)}) c->setMask(QStringLiteral("  -        - "));
  // Row 6, the registration date, must hold a date; row 7, the last purchase, may be left without
  // one.
  for (controles::DateTimeBox* d : {FechaDesde(6), FechaHasta(6)}) d->setPermiteValueNull(false);
  for (controles::DateTimeBox* d : {FechaDesde(7), FechaHasta(7)}) d->setPermiteValueNull(true);
  // F3 on each text row: the suppliers (or the lines of business) by that column.
  struct Consulta {
    // Here fila is the row's index and devuelve the position, in the column list Cod_Prov,
    // Razon_Social, tercera, of the value that goes back to the box. For the CUIT row, 2 picks the
    // third column, which is CUIT itself.
    int fila;
    const char* orden;
    const char* tercera;
    const char* tituloTercera;
    int devuelve;
  };
  // Static because the lookups below keep a reference to their entry and run long after the
  // constructor has returned; a local array would leave them dangling.
  static const Consulta kConsultas[] = {{0, "Cod_Prov", "Fantasia", "Nombre de Fantasía", 0},
                                        {1, "Razon_Social", "Fantasia", "Nombre de Fantasía", 1},
                                        {3, "Fantasia", "Fantasia", "Nombre de Fantasía", 2},
                                        {4, "CUIT", "CUIT", "CUIT", 2},
                                        {10, "Cod_Postal", "Cod_Postal", "Código Postal", 2}};
  for (const Consulta& k : kConsultas)
    for (controles::MyTextBox* caja : {Desde(k.fila), Hasta(k.fila)})
      AgregarConsulta(caja, [this, caja, &k]() -> std::optional<QString> {
        bool acepto = false;
        // CondicionTipoProv is evaluated when the lookup opens, not when it is registered, so a
        // later setSistema also narrows the list offered here.
        const QString valor = Func_NalvoInvocaciones::SeleccionarDeTabla(
            sNomTablaPrincipalLogico, ownerProv("Proveedores"),
            {QStringLiteral("Cod_Prov"), QStringLiteral("Razon_Social"), QString::fromLatin1(k.tercera)},
            QString::fromLatin1(k.orden), {4, 25, 25},
            {QString::fromUtf8("Código"), QString::fromUtf8("Razón Social"), QString::fromUtf8(k.tituloTercera)},
            k.devuelve, caja->Text(), false, CondicionTipoProv(), 0, acepto);
        // An empty optional tells a cancelled lookup apart from an accepted value that happens to
        // be empty.
        if (!acepto) return std::nullopt;
        return valor;
      });
  for (controles::MyTextBox* caja : {Desde(kFilaRubro), Hasta(kFilaRubro)})
    AgregarConsulta(caja, [caja]() -> std::optional<QString> {
      bool acepto = false;
      const QString valor = Func_NalvoInvocaciones::SeleccionarDeTabla(
          QStringLiteral("Rubros"), ownerProv("CAT_AGRUP"), {QStringLiteral("Descripcion")}, QStringLiteral("Descripcion"),
          {60}, {QString::fromUtf8("Descripción")}, 0, caja->Text(), false, {}, 0, acepto);
      if (!acepto) return std::nullopt;
      return valor;
    });
  TerminarCarga();
  setSistema(QStringLiteral("QMB"));
  // Both ends of both date rows start on the same day, so each range opens as a single day.
  const QDate dia = FechaPorDefecto();
  for (int fila : {6, 7})
    for (controles::DateTimeBox* d : {FechaDesde(fila), FechaHasta(fila)}) d->setValue(dia);
}

// May be called again at any time after the rows exist. An empty name counts as QMB, which has no
// restriction on supplier types. With LUP, for example, the combo only loads code '3' and the rows
// get Tipo_Prov = 3.
void frmFiltroProveedores::setSistema(const QString& sistema) {
  sistema_ = sistema.isEmpty() ? QStringLiteral("QMB") : sistema;
  const QString condicion = sistema_ == QLatin1String("VEK")   ? QStringLiteral(" WHERE codigo<'3'")
                            : sistema_ == QLatin1String("LUP") ? QStringLiteral(" WHERE codigo='3'")
                                                               : QString();
  QComboBox* tipos = Combo(kFilaTipo);
  // The chosen code is saved before clear() discards it and looked up again after the refill. If
  // the new system does not offer it, findData gives -1 and the first entry is taken; with the row
  // unticked nothing stays selected.
  const QString elegido = tipos->currentData().toString();
  tipos->clear();
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *tipos, {}, false,
      QStringLiteral("SELECT codigo, descripcion FROM %1%2 ORDER BY descripcion").arg(ownerProv("Tipos_Proveedores"), condicion));
  tipos->setCurrentIndex(Check[kFilaTipo]->isChecked() ? std::max(0, tipos->findData(elegido)) : -1);
  // The line of business may be left empty except for the contracting system.
  arrPermiteNulo[kFilaRubro] = sistema_ != QLatin1String("VEK");
  const QString tipo = CondicionTipoProv();
  for (int i = 0; i < iCantFiltros; ++i) arrCondiciones[i] = tipo;
  // Must follow the loop, which has just written the plain type condition into this row too. This
  // row reads the lines of business, so the restriction reaches the suppliers through a subquery:
  // only descriptions used by some supplier of the permitted types qualify.
  arrCondiciones[kFilaRubro] =
      QStringLiteral("descripcion IN (SELECT C.descripcion FROM %1 V,%2 P,%3 C WHERE V.cod_prov=P.cod_prov AND "
                     "V.codigo=C.Codigo AND %4)")
          .arg(ownerProv("VI_SubRub_Prov"), ownerProv("Proveedores"), ownerProv("Cat_Agrup"), tipo);
}

// Without a restriction it gives a condition that is always true instead of an empty text, so
// callers can append AND or embed it in a subquery without checking.
QString frmFiltroProveedores::CondicionTipoProv() const {
  if (sistema_ == QLatin1String("VEK")) return QStringLiteral("Tipo_Prov < 3");
  if (sistema_ == QLatin1String("LUP")) return QStringLiteral("Tipo_Prov = 3");
  return QStringLiteral("0=0");
}

// Only the CUIT row has a check of its own. The lower box is tested first, and the first
// incomplete one shows the message, takes the focus and stops the check; 20-1234567 -9, with a
// digit missing, is rejected.
bool frmFiltroProveedores::RangosValidosLocal(int Index) {
  if (Index != kFilaCuit) return true;
  for (controles::MyTextBox* c : {Desde(kFilaCuit), Hasta(kFilaCuit)})
    if (c->Text().contains(u' ')) {
      Func_NalvoErrores::MostrarMensaje(91);
      Func_NalvoGeneral::DarFoco(c->Texto());
      return false;
    }
  return true;
}

bool frmFiltroProveedores::ExistenRegistros(const QString& condicion) const {
  // The suppliers with their lines of business (a supplier without any once).
  QString c = CondicionTipoProv();
  if (!condicion.isEmpty()) c += QStringLiteral(" AND ") + condicion;
  // The second joined table has no alias, so its full qualified name is inserted twice, as the
  // table and as the prefix of codigo.
  return Func_NalvoGeneral::ExistenRegistros(
      sNomTablaPrincipal + QStringLiteral(" LEFT JOIN %1 V ON P.cod_prov = V.cod_prov LEFT JOIN %2 ON %2.codigo = V.cod_subrubro")
                               .arg(ownerProv("Vi_SubRub_Prov"), sNomTablaSecundaria1),
      c);
}

QString frmFiltroProveedores::CondicionListado(const QString& nomFisico) const {
  // The rows again over the listing's own column names, so that no value is
  // ever rewritten.
  QStringList campos = arrCampos;
  // The listing by line of business reads the tables under the aliases P and CAT, while the other
  // listings read the view vis_cons_prov, so the same row needs a different column name in each.
  const bool porRubro = nomFisico == QLatin1String("PROV_X_RUBRO");
  campos[0] = porRubro ? QStringLiteral("P.cod_prov") : QStringLiteral("vis_cons_prov.cod_prov");
  // Starts at 1 because field 0 already carries its P. prefix and would come out as P.P.cod_prov.
  // For the view, cuit becomes vis_cons_prov.cuit.
  for (int i = 1; i < kFilaRubro; ++i)
    campos[i] = (porRubro ? QStringLiteral("P.") : QStringLiteral("vis_cons_prov.")) + arrCampos[i];
  campos[kFilaRubro] = porRubro ? QStringLiteral("CAT.descripcion") : QStringLiteral("vis_cons_prov.CATdescripcion");
  return ArmarFiltro(campos);
}

std::optional<frmFiltroProveedores::Listado> frmFiltroProveedores::ArmarListado(const QString& nomFisico,
                                                                              const QString& condicion,
                                                                              const QString& orden) const {
  struct Plantilla {
    const char* nombre;
    const char* plantilla;
    const char* subtitulo;
  };
  // The first column must match the requested listing name exactly, including case. A new listing
  // needs an entry here, and its own branch below if it does not read the view alone.
  static const Plantilla kPlantillas[] = {
      {"PROV_GENERAL", "VEK_ProvGeneral.rpt", ""},
      {"PROV_X_TIPO_PROV", "VEK_ProvXTipo_Prov.rpt", "POR TIPO DE PROVEEDOR"},
      {"PROV_X_CALIFICACION", "VEK_ProvXCalificacion.rpt", "POR CALIFICACION"},
      {"PROV_X_ESTADO", "VEK_ProvXEstado.rpt", "POR ESTADO"},
      {"PROV_X_FECHA_ALTA", "VEK_ProvXFechaAlta.rpt", "POR FECHA DE ALTA EN EL REGISTRO"},
      {"PROV_X_CODIGO_POSTAL", "VEK_ProvXCodPostal.rpt", "POR CODIGO POSTAL"},
      {"PROV_X_FECHA_ULTIMA_COMPRA", "VEK_ProvXUltimaCompra.rpt", "POR FECHA DE ULTIMA COMPRA"},
      {"PROV_X_RUBRO", "VEK_ProvXRubro.rpt", "POR RUBRO"},
  };
  const Plantilla* p = nullptr;
  for (const Plantilla& k : kPlantillas)
    if (nomFisico == QLatin1String(k.nombre)) p = &k;
  // An unknown listing name ends here, before any SQL is built, and Imprimir then returns false.
  if (!p) return std::nullopt;
  // Each supplier once, with its lowest line of business.
  const QString s = QStringLiteral(" (cod_prov,cod_rubro) IN (SELECT P1.cod_prov,MIN(V1.cod_rubro) FROM %1 P1, %2 v1  "
                                   "WHERE P1.COD_PROV = v1.COD_PROV GROUP BY P1.cod_prov ) ")
                        .arg(ownerProv("proveedores"), ownerProv("vi_subrub_prov"));
  Listado l{{}, QString::fromLatin1(p->plantilla), QString::fromLatin1(p->subtitulo), condicion, orden};
  auto renombrar = [](const QString& texto, const QString& de, const QString& a) {
    return Func_NalvoGeneral::CalificarIdentificador(texto, de, a);
  };
  if (nomFisico == QLatin1String("PROV_X_RUBRO")) {
    l.sql = QStringLiteral("SELECT * From %1 P,%2 V,%3 CAT,%4 L  WHERE P.COD_PROV = V.COD_PROV And V.COD_RUBRO = "
                           "CAT.CODIGO AND P.loca_postal=L.codigo")
                .arg(ownerProv("PROVEEDORES"), ownerProv("VI_SUBRUB_PROV"), ownerProv("CAT_AGRUP"), ownerProv("Localidades"));
    // The joined tables share column names such as cod_prov, so the order's columns are each tied
    // to one alias; a bare cod_prov would be ambiguous.
    l.orden = renombrar(renombrar(renombrar(orden, QStringLiteral("descripcion"), QStringLiteral("CAT")),
                                  QStringLiteral("cod_rubro"), QStringLiteral("V")),
                        QStringLiteral("cod_prov"), QStringLiteral("P"));
  } else {
    l.sql = nomFisico == QLatin1String("PROV_X_TIPO_PROV")
                ? QStringLiteral(" SELECT * FROM %1,%2 TP  WHERE  vis_cons_prov.tipo_prov=TP.codigo AND ")
                          .arg(ownerProv("vis_cons_prov"), ownerProv("tipos_proveedores")) + s
                : QStringLiteral(" SELECT * FROM %1 WHERE ").arg(ownerProv("vis_cons_prov")) + s;
    if (nomFisico == QLatin1String("PROV_X_TIPO_PROV")) l.orden = renombrar(orden, QStringLiteral("descripcion"), QStringLiteral("TP"));
  }
  // Each query above already ends inside its WHERE clause, so the filter can be added with AND and
  // the order must come last.
  if (!l.condicion.isEmpty()) l.sql += QStringLiteral(" AND ") + l.condicion;
  if (!l.orden.isEmpty()) l.sql += QStringLiteral("  ORDER BY ") + l.orden;
  return l;
}

bool frmFiltroProveedores::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  plataforma::CursorEspera espera;
  // QueryCondicion only tells whether there is a filter; its text is not used, because its column
  // names belong to the filter window's query and not to the listing's.
  const std::optional<Listado> l =
      ArmarListado(pedido.NomFisicoConsulta,
                   pedido.QueryCondicion.isEmpty() ? QString() : CondicionListado(pedido.NomFisicoConsulta),
                   pedido.QueryOrden);
  if (!l) return false;
  // Asked with the final SQL and before the report is initialised, so stopping here leaves no
  // half-prepared report.
  if (!HayFilasOConfirma(l->sql)) return false;
  RPT_Inicializar(true);
  // The year comes from the server's date, not from the workstation's clock.
  RPT_AgregarFormula(QStringLiteral("Ejercicio=") +
                     QString::number(Func_NalvoGeneral::FechaServidor(false).date().year()));
  RPT_SetSQLQuery(l->sql);
  RPT_AgregarFormula(QStringLiteral("titulo='LISTADO DE PROVEEDORES'"));
  FormulaTexto(QStringLiteral("Subtitulo"), l->subtitulo);
  // The filter and order already act inside the SQL; these two texts are handed to the report
  // separately.
  RPT_SetFiltroYOrden(pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Listado de Proveedores"), l->plantilla, nullptr, 1, 0);
  return true;
}
