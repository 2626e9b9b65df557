/*
 * Builds a filter window from a table of row descriptions and adds optional behaviours to chosen
 * rows. ArmarFilas comes first: it creates the controls, registers each row with the base filter
 * and stores the boxes by row number. The other methods find their controls by that same number,
 * so they work only after it has run. Ticks pass through Check_Click, which handles date-keeping
 * and mutually exclusive rows before leaving the rest to the base. Lookups and name echoes are
 * attached as callbacks on the boxes.
 */
#include "treasury/listings/FiltroDeFilas.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaABM.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Globales.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

FiltroDeFilas::FiltroDeFilas(QWidget* padre) : VentanaFiltro(padre) {}

FiltroDeFilas::~FiltroDeFilas() = default;

void FiltroDeFilas::ArmarFilas(const QString& titulo, const std::vector<Fila>& filas) {
  QGridLayout* principal = FiltrosBeneficiarios::ArmarVentana(*this, titulo);
  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  grilla_ = new QGridLayout(marco);
  grilla_->setColumnStretch(1, 1);
  grilla_->setColumnStretch(3, 1);
  principal->addWidget(marco, 0, 0);
  ChkMinMax = new QCheckBox(QString::fromUtf8("A&plica mínimo y máximo"), this);
  ChkMinMax->setObjectName(QStringLiteral("ChkMinMax"));
  principal->addWidget(ChkMinMax, 1, 0);

  const int n = int(filas.size());
  // Both vectors start full of nulls, so a row without a "to" box reads as nullptr instead of
  // needing a special case.
  desde_.assign(n, nullptr);
  hasta_.assign(n, nullptr);
  for (int i = 0; i < n; ++i) {
    const Fila& f = filas[i];
    auto* check = new QCheckBox(f.titulo, marco);
    check->setObjectName(QStringLiteral("Check%1").arg(i));
    grilla_->addWidget(check, i, 0);
    // Rows without a table of their own take sNomTablaPrincipal as it stands now, so the window
    // must set it before calling ArmarFilas.
    const QString tabla = f.tabla.isEmpty() ? sNomTablaPrincipal : f.tabla;
    QLabel* entre = nullptr;
    auto etiqueta = [&] {
      entre = new QLabel(f.entre.isEmpty() ? QStringLiteral("al") : f.entre, marco);
      entre->setObjectName(QStringLiteral("Lbl%1").arg(i));
      grilla_->addWidget(entre, i, 2);
    };
    // Two boxes of one kind with the label between them.
    auto rango = [&](auto* de, auto* a, const QString& prefijo) {
      // Names combine prefix, side and row: row 3 of text boxes gives MtbDesde3 and MtbHasta3.
      de->setObjectName(prefijo + QStringLiteral("Desde%1").arg(i));
      a->setObjectName(prefijo + QStringLiteral("Hasta%1").arg(i));
      grilla_->addWidget(de, i, 1);
      // The label must exist before AgregarFiltro below, which receives it through entre.
      etiqueta();
      grilla_->addWidget(a, i, 3);
      desde_[i] = de;
      hasta_[i] = a;
      // Each kind of row makes exactly one AgregarFiltro call, in row order. That keeps the base's
      // Check and arrCampos in step with the row numbers used here.
      AgregarFiltro(tabla, f.campo, check, de, a, f.opcional, {}, entre);
    };
    switch (f.tipo) {
      case Tipo::Rango:
      case Tipo::Uno: {
        auto* de = new controles::MyTextBox(marco);
        // A single-box row leaves this null; the loop skips it and the test after the loop chooses
        // between the two layouts.
        auto* a = f.tipo == Tipo::Rango ? new controles::MyTextBox(marco) : nullptr;
        for (controles::MyTextBox* caja : {de, a}) {
          if (!caja) continue;
          if (f.largo > 0) caja->setMaxLength(f.largo);
          // Names may carry an apostrophe: values reach the SQL as escaped literals.
          caja->setKeysValidos(f.digitos ? QStringLiteral("0123456789")
                                         : controles::MyTextBox::kKeysValidosDefecto + u'\'');
        }
        if (a) {
          rango(de, a, QStringLiteral("Mtb"));
          break;
        }
        de->setObjectName(QStringLiteral("MtbDesde%1").arg(i));
        grilla_->addWidget(de, i, 1);
        desde_[i] = de;
        AgregarFiltro(tabla, f.campo, check, de, nullptr, f.opcional);
        break;
      }
      case Tipo::Fechas:
        rango(new controles::DateTimeBox(marco), new controles::DateTimeBox(marco), QStringLiteral("Dtb"));
        break;
      case Tipo::Importes: {
        auto* de = new controles::numberBox(marco);
        auto* a = new controles::numberBox(marco);
        for (controles::numberBox* b : {de, a}) b->setDecimales(2);
        rango(de, a, QStringLiteral("Nbx"));
        break;
      }
      case Tipo::Lista: {
        auto* c = new QComboBox(marco);
        c->setObjectName(QStringLiteral("CboDesde%1").arg(i));
        if (!f.consulta.isEmpty()) Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*c, {}, false, f.consulta);
        // Fixed items are appended after any query rows, so a row giving both shows both.
        for (const auto& [texto, codigo] : f.items) controles::agregarItemCombo(*c, texto, codigo);
        // QComboBox selects the first item added to an empty list; this returns it to no choice.
        c->setCurrentIndex(-1);
        grilla_->addWidget(c, i, 1, 1, 3);
        desde_[i] = c;
        // The filter works with edit controls, so the combo is registered through an adapter.
        // AgregarFiltro gets a raw pointer, and adaptadores_ keeps the adapter alive as long as
        // the window. desde_ holds the combo itself, which is what Combo() casts.
        adaptadores_.push_back(std::make_unique<controles::AdaptadorComboBox>(c));
        AgregarFiltro(tabla, f.campo, check, adaptadores_.back().get(), nullptr, f.opcional);
        break;
      }
    }
  }
  SetTabIndexControlesFiltro();
}

// These accessors return nullptr when the row holds another kind of control: on a date row Desde
// gives nullptr and FechaDesde the box. A row number outside the table throws, because of at().
controles::MyTextBox* FiltroDeFilas::Desde(int fila) const {
  return qobject_cast<controles::MyTextBox*>(desde_.at(fila));
}
controles::MyTextBox* FiltroDeFilas::Hasta(int fila) const {
  return qobject_cast<controles::MyTextBox*>(hasta_.at(fila));
}
controles::DateTimeBox* FiltroDeFilas::FechaDesde(int fila) const {
  return qobject_cast<controles::DateTimeBox*>(desde_.at(fila));
}
controles::DateTimeBox* FiltroDeFilas::FechaHasta(int fila) const {
  return qobject_cast<controles::DateTimeBox*>(hasta_.at(fila));
}
controles::numberBox* FiltroDeFilas::ImporteDesde(int fila) const {
  return qobject_cast<controles::numberBox*>(desde_.at(fila));
}
controles::numberBox* FiltroDeFilas::ImporteHasta(int fila) const {
  return qobject_cast<controles::numberBox*>(hasta_.at(fila));
}
QComboBox* FiltroDeFilas::Combo(int fila) const { return qobject_cast<QComboBox*>(desde_.at(fila)); }

QDate FiltroDeFilas::FechaPorDefecto() {
  const QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  // A year whose calendar has no open day keeps the server's date.
  const QDate ultima = Func_NalvoArbol::UltimaFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, QStringLiteral("N"));
  // With a server date of 10 March, a last open day of 28 February gives 28 February, while one of
  // 31 March gives 10 March.
  return ultima.isValid() && ultima < hoy ? ultima : hoy;
}

void FiltroDeFilas::FijarEjercicio(int fila) {
  // The year is compared as a bare number, so the row's field must be numeric. For a field named
  // ejercicio and year 2024 the condition reads ejercicio=2024.
  AgregarCondicion(arrCampos.at(fila) + u'=' + QString::number(EjercicioActual));
}

// Every row listed must be of type Fechas, since its boxes are used without a null check. The set
// is stored first because PonerFechasPorDefecto reads it.
void FiltroDeFilas::FechasQueSeConservan(const std::set<int>& filas) {
  conservanFechas_ = filas;
  for (int i : filas)
    for (controles::DateTimeBox* d : {FechaDesde(i), FechaHasta(i)}) d->setPermiteValueNull(false);
  PonerFechasPorDefecto();
}

void FiltroDeFilas::PonerFechasPorDefecto() {
  if (conservanFechas_.empty()) return;
  // Read once, after the empty check: windows without such rows skip the lookups, and all the
  // boxes receive the same day.
  const QDate dia = FechaPorDefecto();
  for (int i : conservanFechas_)
    for (controles::DateTimeBox* d : {FechaDesde(i), FechaHasta(i)}) d->setValue(dia);
}

void FiltroDeFilas::Excluyentes(int a, int b) { excluyentes_.emplace_back(a, b); }

// Date-keeping rows only have their boxes enabled or disabled and return before the base handler,
// which is how their dates survive unticking. They also skip the exclusion step, so such a row
// does not untick a partner.
void FiltroDeFilas::Check_Click(int Index, bool marcado) {
  if (conservanFechas_.count(Index)) {
    FechaDesde(Index)->setEnabled(marcado);
    FechaHasta(Index)->setEnabled(marcado);
    return;
  }
  if (marcado)
    for (const auto& [a, b] : excluyentes_) {
      // Finds the partner from either side: with the pair (2, 5), ticking 5 gives 2, ticking 2
      // gives 5 and ticking 3 gives -1.
      const int otra = Index == a ? b : Index == b ? a : -1;
      // If unticking the partner calls this method again, marcado is false and the loop is
      // skipped, so the two rows cannot keep switching each other.
      if (otra >= 0 && Check.at(otra)->isChecked()) Check.at(otra)->setChecked(false);
    }
  VentanaFiltro::Check_Click(Index, marcado);
}

void FiltroDeFilas::EcoProveedor(int filaCodigo, int filaNombre) {
  // Pairs "from" with "from" and "to" with "to". A side missing in either row is null and is
  // skipped below.
  const std::pair<controles::MyTextBox*, controles::MyTextBox*> pares[] = {
      {Desde(filaCodigo), Desde(filaNombre)}, {Hasta(filaCodigo), Hasta(filaNombre)}};
  for (const auto& [codigo, nombre] : pares) {
    if (!codigo || !nombre) continue;
    connect(codigo, &controles::CajaTextoBase::Change, this, [codigo, nombre] {
      // Blank text is read as code 0, and text that is not a whole number also converts to 0.
      const long long c = Func_NalvoGeneral::NvlNumero(codigo->Text(), QStringLiteral("0")).toLongLong();
      nombre->setText(Func_NalvoSQL::RazonSocialProveedor(c).left(40));
    });
  }
}

QLineEdit* FiltroDeFilas::EcoJurisdiccion(int fila) {
  auto* nombre = new QLineEdit(Desde(fila)->parentWidget());
  nombre->setObjectName(QStringLiteral("Mtb504"));
  nombre->setReadOnly(true);
  nombre->setFocusPolicy(Qt::NoFocus);
  // The name covers columns 2 and 3, where a range row has its label and second box, so this suits
  // single-box rows.
  grilla_->addWidget(nombre, fila, 2, 1, 2);
  controles::MyTextBox* codigo = Desde(fila);
  connect(codigo, &controles::CajaTextoBase::Change, this, [codigo, nombre] {
    // The code is typed text and enters the condition as an escaped literal. Jurisdictions that
    // are not selectable are left out of the search.
    nombre->setText(Func_NalvoSQL::ValorCampoTabla(
        QStringLiteral("Jurisdicciones"), QStringLiteral("denominacion"),
        QStringLiteral("jurisdiccion=") + plataforma::literalTextoSiempre(codigo->Text()) +
            QStringLiteral(" AND seleccionable='S'")));
  });
  return nombre;
}

void FiltroDeFilas::ConsultaProveedores(int fila, bool porNombre) {
  for (controles::MyTextBox* caja : {Desde(fila), Hasta(fila)}) {
    if (!caja) continue;
    // The callback runs after this method has returned, hence the captures by value. porNombre
    // switches the ordering column, the name width (50 or 40) and the column index (1 or 0)
    // together, and they have to stay consistent.
    AgregarConsulta(caja, [caja, porNombre]() -> std::optional<QString> {
      bool acepto = false;
      const QString valor = Func_NalvoInvocaciones::SeleccionarDeTabla(
          QStringLiteral("Proveedores"), Func_NalvoOwner::CalificarConOwner(QStringLiteral("PROVEEDORES")),
          {QStringLiteral("Cod_Prov"), QStringLiteral("Razon_Social")},
          porNombre ? QStringLiteral("Razon_Social") : QStringLiteral("Cod_Prov"), {6, porNombre ? 50 : 40},
          {QStringLiteral("Proveedor"), QString::fromUtf8("Razón Social")}, porNombre ? 1 : 0, caja->Text(), false,
          {}, 0, acepto);
      // An empty optional tells a cancelled lookup apart from an accepted value.
      if (!acepto) return std::nullopt;
      return valor;
    });
  }
}

void FiltroDeFilas::ConsultaJurisdicciones(int fila) {
  controles::MyTextBox* caja = Desde(fila);
  AgregarConsulta(caja, [this, caja]() -> std::optional<QString> {
    // The tree window is created by its registered name. If none can be created, the user is told
    // and the lookup ends without a value.
    std::unique_ptr<VentanaABM> arbol(RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmJurisdicciones"), this));
    if (!arbol) {
      RegistroVentanas::AvisarNoDisponible();
      return std::nullopt;
    }
    QString elegido;
    // release() gives up ownership of the tree, so the unique_ptr no longer deletes it once the
    // call is made. An empty code counts as no choice.
    const QString codigo =
        Func_NalvoInvocaciones::SeleccionarJurisdiccion(this, arbol.release(), caja->Text(), elegido, true, false);
    if (codigo.isEmpty()) return std::nullopt;
    return codigo;
  });
}

QLineEdit* FiltroDeFilas::CuentaBancaria(int fila) {
  controles::MyTextBox* caja = Desde(fila);
  auto* nombre = new QLineEdit(caja->parentWidget());
  nombre->setObjectName(QStringLiteral("TextfieldsDesc%1").arg(fila));
  // Shown, never typed into: it must not pass for a "to" box.
  nombre->setReadOnly(true);
  nombre->setEnabled(false);
  // Wide enough for an account's name, read from its start.
  nombre->setMinimumWidth(nombre->fontMetrics().averageCharWidth() * 40);
  grilla_->addWidget(nombre, fila, 2, 1, 2);
  connect(caja, &controles::CajaTextoBase::Change, this, [caja, nombre] {
    const QString cuenta = caja->Text().trimmed();
    // A blank box clears the name without a database lookup.
    nombre->setText(cuenta.isEmpty() ? QString() : Func_NalvoSQL::DenominacionCuenta(cuenta, QStringLiteral("N")));
    // setText leaves the cursor at the end, which would show the tail of a long name.
    nombre->setCursorPosition(0);
  });
  AgregarConsulta(caja, [caja]() -> std::optional<QString> {
    const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(new frmCtasContables, caja->Text(),
                                                                                    QString(), true, false, 0, QString());
    // Without a choice the focus goes back to the box and no value is returned.
    if (elegida.isEmpty()) {
      caja->setFocus();
      return std::nullopt;
    }
    return elegida.left(9);
  });
  return nombre;
}

bool FiltroDeFilas::HayFilasOConfirma(const QString& sql) {
  // The listing's query is wrapped as a subquery, so it must be a complete SELECT with no closing
  // semicolon. LIMIT 1 is enough, since one row settles the matter, and a null result means there
  // are none.
  const bool hay =
      !Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT 1 FROM (") + sql + QStringLiteral(") q LIMIT 1")).esNulo();
  if (hay) return true;
  const int r = Func_NalvoErrores::MostrarMensaje(180);
  return r == plataforma::RespSi || r == plataforma::RespAceptar;
}

void FiltroDeFilas::FormulaTexto(const QString& nombre, const QString& valor) {
  using namespace Func_NalvoImpresion;
  // The value is quoted so that the report takes it as text and not as an expression.
  RPT_AgregarFormula(nombre + u'=' + RPT_EntrecomillarFormula(valor, QStringLiteral(" ")));
}
