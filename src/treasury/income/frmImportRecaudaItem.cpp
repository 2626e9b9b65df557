/*
 * Builds a form for one catalogue header and fills it from one row of qmb_ingresos_catalogo. One
 * index ties everything together: 0 to 12 is at once the grid row, the label, the number in the
 * control's name and the column position read from the row. The constructor creates the controls,
 * MostrarCatalogo fills them, and ProcesaItem fills them before setting their enabled state and
 * showing the window modally. Slots 13 and 14 have no column of their own and hold names looked up
 * from boxes 3 and 8, so those two must be filled first.
 */
#include "treasury/income/frmImportRecaudaItem.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// The vectors are sized by their highest index plus one, not by how many controls they hold: Dtb
// has 11 slots for the three dates 2, 7 and 10. The other slots stay null, so loop over the listed
// indexes, not over the whole vector.
frmImportRecaudaItem::frmImportRecaudaItem(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmImportRecaudaItem"));
  setWindowTitle(QStringLiteral("Detalle de Items"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  Mtb.resize(15);
  Dtb.resize(11);
  Nbx.resize(7);

  auto* barra = new QHBoxLayout;
  ArmadoVentana::CrearBoton(*this, barra, QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"));
  barra->addStretch(1);
  for (const char* nombre : {"CmdGrabar", "CmdCancel"})
    ArmadoVentana::CrearBoton(*this, barra, QString::fromLatin1(nombre), QString())->hide();

  auto* rec = new QGroupBox(this);
  rec->setObjectName(QStringLiteral("RecDatos"));
  auto* g = new QGridLayout(rec);
  const char* etiquetas[] = {"Número de Catálogo:", "Descripción:", "Fecha de Recaudación:", "Jurisdicción:",
                             "Boca Recaudadora:", "Cantidad de Registros de Recursos:",
                             "Cantidad de Registros de Clearing:", "Fecha de Proceso:", "Usuario:", "Importado:",
                             "Fecha de Importación:", "Tipo de Documento:", "Nro. de Documento:"};
  // Creates the text box of slot i and hands it back as a plain QWidget, so the switch below can
  // place it like the other kinds of control.
  auto texto = [&](int i) {
    auto* c = new controles::MyTextBox(rec);
    c->setObjectName(QStringLiteral("Mtb%1").arg(i));
    Mtb[i] = c;
    return static_cast<QWidget*>(c);
  };
  // The index picks the kind of control: 7 gives a DateTimeBox named Dtb7 in row 7, while 1 falls
  // to the default and gives Mtb1. A new header column needs its label, its case and its slot
  // under the same number.
  for (int i = 0; i < 13; ++i) {
    QWidget* control = nullptr;
    switch (i) {
      case 2: case 7: case 10: {
        auto* d = new controles::DateTimeBox(rec);
        d->setObjectName(QStringLiteral("Dtb%1").arg(i));
        Dtb[i] = d;
        control = d;
        break;
      }
      case 4:
        Ctb4 = new controles::ComboTextBox(rec);
        Ctb4->setObjectName(QStringLiteral("Ctb4"));
        control = Ctb4;
        break;
      case 5: case 6: {
        auto* n = new controles::numberBox(rec);
        n->setObjectName(QStringLiteral("Nbx%1").arg(i));
        Nbx[i] = n;
        control = n;
        break;
      }
      case 9: case 11: {
        auto* c = new QComboBox(rec);
        c->setObjectName(QStringLiteral("Cbo%1").arg(i));
        (i == 9 ? Cbo9 : Cbo11) = c;
        control = c;
        break;
      }
      default: control = texto(i);
    }
    auto* l = new QLabel(QString::fromUtf8(etiquetas[i]), rec);
    l->setBuddy(control);
    g->addWidget(l, i, 0);
    g->addWidget(control, i, 1);
  }
  // The two name boxes have no label and sit in the third column, beside the code each one
  // explains: 13 next to the jurisdiction (row 3), 14 next to the user (row 8).
  g->addWidget(texto(13), 3, 2);
  g->addWidget(texto(14), 8, 2);
  g->setColumnStretch(2, 1);
  controles::agregarItemCombo(*Cbo9, QString::fromUtf8("Sí"), QStringLiteral("S"));
  controles::agregarItemCombo(*Cbo9, QStringLiteral("No"), QStringLiteral("N"));
  controles::agregarItemCombo(*Cbo11, QStringLiteral("DIN"), QStringLiteral("DIN"));
  controles::agregarItemCombo(*Cbo11, QStringLiteral("REDO"), QStringLiteral("REDO"));
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*Ctb4, QStringLiteral("BOCA_RECAUDADORA"), false);

  auto* capa = new QVBoxLayout(this);
  capa->addLayout(barra);
  capa->addWidget(rec);
  capa->addWidget(BarradeEstado());
  setKeyPreview(true);
  connect(boton(BotonEstandar::CmdCerrar), &QAbstractButton::clicked, this, [this] { hide(); });
  frmResources::Instancia().GetInfoResourcesItem(*this);
}

// Fields are read by position from SELECT *, so the column order of the table is part of the
// contract: moving a column would put its value in another box.
void frmImportRecaudaItem::MostrarCatalogo(long long NumCat) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT * FROM %1 WHERE nro_cat=%2")
                                     .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_ingresos_catalogo")))
                                     .arg(NumCat));
  // A query that did not open and a catalogue that does not exist are treated alike: campo then
  // yields an empty Valor for each index and no field of the recordset is touched.
  const bool hay = rs.abierto() && !rs.Eof();
  auto campo = [&](int i) { return hay ? rs.campo(i) : plataforma::Valor(); };
  for (int i : {1, 3, 8, 12}) Mtb[i]->setText(campo(i).texto());
  for (int i : {2, 7, 10}) {
    const plataforma::Valor v = campo(i);
    // A null date takes the text setter with an empty string, so fecha() is not asked of a null
    // value.
    if (v.esNulo()) Dtb[i]->setValor(QString());
    else Dtb[i]->setValue(v.fecha());
  }
  for (int i : {5, 6}) Nbx[i]->setText(campo(i).texto());
  Ctb4->setText(campo(4).texto());
  // Selects by stored code, not by the text shown: "N" in Cbo9 gives index 1, "No". A code that is
  // not in the list leaves -1, nothing selected, instead of the previous catalogue's choice.
  auto elegir = [](QComboBox* c, const QString& codigo) {
    int indice = -1;
    for (int k = 0; k < c->count(); ++k)
      if (controles::codigoItemCombo(*c, k) == codigo) indice = k;
    c->setCurrentIndex(indice);
  };
  elegir(Cbo9, campo(9).texto());
  elegir(Cbo11, campo(11).texto());
  // The number comes from the argument, so it is shown even when no row was found.
  Mtb[0]->setText(QString::number(NumCat));
  Mtb[13]->setText(Mtb[3]->Text().isEmpty()
                       ? QString()
                       : Func_NalvoSQL::ValorCampoTabla(
                             QStringLiteral("Jurisdicciones"), QStringLiteral("denominacion"),
                             QStringLiteral("jurisdiccion=") + plataforma::literalTextoSiempre(Mtb[3]->Text()) +
                                 QStringLiteral(" AND seleccionable='S'")));
  // The catalogue names its user by code or by login name.
  const QString usuario = Mtb[8]->Text().trimmed();
  // Text that is not a number gives code 0 and is matched by login name in capitals: "caja1" asks
  // for cod_usuario=0 OR usuario='CAJA1'. "42" is tried both as code 42 and as login '42'.
  bool numero = false;
  const long long codigo = usuario.toLongLong(&numero);
  Mtb[14]->setText(usuario.isEmpty() ? QString()
                                     : Func_NalvoSQL::ValorCampoTabla(
                                           QStringLiteral("Usuarios"), QStringLiteral("nombre"),
                                           QStringLiteral("(cod_usuario=%1 OR usuario=%2) AND estado_usuario='N'")
                                               .arg(numero ? codigo : 0)
                                               .arg(plataforma::literalTextoSiempre(usuario.toUpper()))));
}

bool frmImportRecaudaItem::ProcesaItem(long long NumCat, bool Editable) {
  MostrarCatalogo(NumCat);
  // Controls are found by the name prefixes given in the constructor, so a renamed one would keep
  // its old state. Ctb4 is compared by pointer because its prefix is not among those tested.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->objectName().startsWith(QLatin1String("Mtb")) || w->objectName().startsWith(QLatin1String("Dtb")) ||
        w->objectName().startsWith(QLatin1String("Nbx")) || w->objectName().startsWith(QLatin1String("Cbo")) ||
        w == Ctb4)
      w->setEnabled(Editable);
  }
  boton(BotonEstandar::CmdCerrar)->setEnabled(!Editable);
  setWindowTitle(QStringLiteral("Detalle de Items"));
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
  return false;
}
