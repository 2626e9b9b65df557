#pragma once
// The demo database as the DEMO clerk sees it, a document being entered in
// the open transaction of the main connection (as an income window leaves
// it once its first line secured the header), and helpers to type into the
// line dialogs and read what the transaction holds.

#include "access/SesionDePrueba.h"
#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/VentanaABM.h"
#include "platform/Conexion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "support/DialogoGuionado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <functional>

namespace pruebas {

class BaseLineasIngreso : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    entrarComo(QStringLiteral("DEMO"));
  }
  void TearDown() override {
    if (ConexionPrincipal) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    SesionDePrueba::TearDown();
  }

  // A new document of `tipo` under the clerk's provisional number, not
  // committed; its nro_orden.
  long long nuevoDocumento(const QString& tipo, int boca = 1) {
    const long long orden = leer(QStringLiteral("SELECT nextval('owner_nalvo.nroorden_ingresos_seq')")).toLongLong();
    EXPECT_TRUE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc,"
                       " fecha_de_registro, boca_recauda, jurisdiccion, tipo_de_ingreso) VALUES (2026, %1, '%2', %3,"
                       " '2026-03-02', '2026-03-02', %4, '1110103000', 'N')")
            .arg(orden)
            .arg(tipo)
            .arg(-CodUsuario)
            .arg(boca)));
    return orden;
  }
  // One value as the clerk's transaction sees it.
  static QString leer(const QString& sql) {
    return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("<sin filas>"))).texto();
  }
  // Every row of a query of one text column in the clerk's transaction,
  // joined with " / ".
  static QString filas(const QString& sql) {
    return leer(QStringLiteral("SELECT string_agg(f, ' / ') FROM (") + sql + QStringLiteral(") AS t(f)"));
  }

  // The dialog shown and worked as a user would; whatever it leaves open is
  // hidden as leaving it would.
  void guionar(const std::function<void(QDialog&)>& usuario) {
    guion->guionesModales.push_back(DialogoGuionado<QDialog>(usuario, AlTerminar::Ocultar));
  }
  static void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
  static void pulsar(QAbstractButton* b) { b->click(); }

  GuionInteraccion guion;
};

}  // namespace pruebas
