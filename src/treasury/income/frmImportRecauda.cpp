#include "treasury/income/frmImportRecauda.h"

#include "controls/numberBox.h"
#include "forms/frmResources.h"
#include "platform/Decimal.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString TablaOwner(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }

}  // namespace

frmImportRecauda::frmImportRecauda(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmImportRecauda"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Importación de Recaudación"));

  auto* busqueda = new QHBoxLayout;
  busqueda->addWidget(new QLabel(QStringLiteral("Boca Recaudadora:"), this));
  boca_ = new QLineEdit(this);
  boca_->setObjectName(QStringLiteral("TxtBoca"));
  boca_->setMaxLength(4);
  busqueda->addWidget(boca_);
  busqueda->addWidget(new QLabel(QStringLiteral("Jurisdicción:"), this));
  jurisdiccion_ = new QLineEdit(this);
  jurisdiccion_->setObjectName(QStringLiteral("TxtJurisdiccion"));
  jurisdiccion_->setMaxLength(10);
  busqueda->addWidget(jurisdiccion_);
  auto* buscar = new QPushButton(QStringLiteral("&Buscar"), this);
  buscar->setObjectName(QStringLiteral("CmdBuscarCatalogos"));
  buscar->setAutoDefault(false);
  busqueda->addWidget(buscar);
  busqueda->addStretch(1);

  lista_ = new QTreeWidget(this);
  lista_->setObjectName(QStringLiteral("ListaCatalogos"));
  lista_->setRootIsDecorated(false);
  lista_->setHeaderLabels({QStringLiteral("Catálogo"), QStringLiteral("Descripción"), QStringLiteral("Fecha"),
                           QStringLiteral("Recursos"), QStringLiteral("Importe"), QStringLiteral("Importado en")});
  lista_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  lista_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(90, QLatin1Char('x'))));

  auto* botones = new QHBoxLayout;
  auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
  cerrar->setObjectName(QStringLiteral("CmdCerrar"));
  cerrar->setAutoDefault(false);
  auto* importar = new QPushButton(QStringLiteral("&Importar"), this);
  importar->setObjectName(QStringLiteral("CmdImportar"));
  importar->setAutoDefault(false);
  botones->addWidget(cerrar);
  botones->addStretch(1);
  botones->addWidget(importar);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(busqueda);
  principal->addWidget(lista_);
  principal->addLayout(botones);
  principal->addWidget(BarradeEstado());

  connect(buscar, &QAbstractButton::clicked, this, [this] { CargarCatalogos(); });
  connect(boca_, &QLineEdit::returnPressed, this, [this] { CargarCatalogos(); });
  connect(jurisdiccion_, &QLineEdit::returnPressed, this, [this] { CargarCatalogos(); });
  connect(importar, &QAbstractButton::clicked, this, [this] { ImportarMarcados(); });
  connect(cerrar, &QAbstractButton::clicked, this, [this] { hide(); });
  frmResources::Instancia().GetInfoResourcesItem(*this);
}

void frmImportRecauda::Iniciar(const QString& sBoca, const QString& sJurisdiccion, const QString& sDocuTipo,
                               const QString& sDocuNro) {
  boca_->setText(sBoca.trimmed());
  jurisdiccion_->setText(sJurisdiccion.trimmed());
  docuTipo_ = sDocuTipo;
  docuNro_ = sDocuNro;
  importo_ = false;
  CargarCatalogos();
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
}

void frmImportRecauda::CargarCatalogos() {
  lista_->clear();
  QString sql = QStringLiteral(
                    "SELECT c.nro_cat, c.descripcion, to_char(c.fecha_recaudacion,'DD/MM/YYYY') AS fecha,"
                    " c.importado, c.docu_tipo, c.docu_nro, COALESCE(r.renglones,0) AS renglones,"
                    " COALESCE(r.importe,0) AS importe FROM ") +
                TablaOwner("qmb_ingresos_catalogo") +
                QStringLiteral(" c LEFT JOIN (SELECT nro_cat, count(*) AS renglones, sum(importe) AS importe FROM ") +
                TablaOwner("qmb_ingresos_recursos") + QStringLiteral(" GROUP BY nro_cat) r ON r.nro_cat = c.nro_cat WHERE true");
  if (!boca_->text().trimmed().isEmpty())
    sql += QStringLiteral(" AND c.boca_recauda = ") + plataforma::literalNumeroTexto(boca_->text().trimmed());
  if (!jurisdiccion_->text().trimmed().isEmpty())
    sql += QStringLiteral(" AND c.jurisdiccion = ") + plataforma::literalTextoSiempre(jurisdiccion_->text().trimmed());
  sql += QStringLiteral(" ORDER BY c.nro_cat");
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  if (!rs.abierto()) return;
  for (; !rs.Eof(); rs.MoveNext()) {
    const bool importado = rs.campo(QStringLiteral("importado")).texto() == QLatin1String("S");
    auto* item = new QTreeWidgetItem(lista_);
    item->setText(0, rs.campo(QStringLiteral("nro_cat")).texto());
    item->setText(1, rs.campo(QStringLiteral("descripcion")).texto());
    item->setText(2, rs.campo(QStringLiteral("fecha")).texto());
    item->setText(3, rs.campo(QStringLiteral("renglones")).texto());
    item->setText(4, controles::textoNumero(rs.campo(QStringLiteral("importe")).decimal(), 2));
    item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    if (importado)
      item->setText(5, rs.campo(QStringLiteral("docu_tipo")).texto() + QLatin1Char(' ') +
                           rs.campo(QStringLiteral("docu_nro")).texto());
    item->setData(0, Qt::UserRole, importado);
    item->setCheckState(0, Qt::Unchecked);
  }
  for (int c = 0; c < lista_->columnCount(); ++c)
    if (c != 1) lista_->resizeColumnToContents(c);
  setTextoPanel(1, QString::number(lista_->topLevelItemCount()) + QStringLiteral(" catálogo(s)"));
}

int frmImportRecauda::ImportarMarcados() {
  int importados = 0;
  for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lista_->topLevelItem(i);
    if (item->checkState(0) != Qt::Checked) continue;
    const QString catalogo = item->text(0);
    if (item->data(0, Qt::UserRole).toBool()) {
      Func_NalvoErrores::MostrarMensajeError(
          QStringLiteral("No se importará el Catálogo ") + catalogo + QStringLiteral(" porque ya fue importado"),
          QStringLiteral("Importación"));
      continue;
    }
    plataforma::CursorEspera espera;
    // A failed call is undone alone by the execution layer: the document
    // row and the catalogues imported before it stay in the transaction.
    const bool ok = FyG_Nalvo::EjecutarSQLSTP(
        TablaOwner("QMB_IMPORTAR_INGRESO") + QLatin1Char('(') + plataforma::literalNumero(EjercicioActual) + QLatin1Char(',') +
        plataforma::literalNumeroTexto(catalogo) + QLatin1Char(',') + plataforma::literalTextoSiempre(docuTipo_) +
        QLatin1Char(',') + plataforma::literalNumeroTexto(docuNro_) + QLatin1Char(')'));
    if (!ok) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Se produjo un error importando el catálogo Nro ") + catalogo,
                                             QStringLiteral("Error"));
      break;
    }
    ++importados;
    importo_ = true;
    item->setData(0, Qt::UserRole, true);
    item->setCheckState(0, Qt::Unchecked);
    item->setText(5, docuTipo_ + QLatin1Char(' ') + docuNro_);
  }
  return importados;
}
