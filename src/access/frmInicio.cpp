#include "access/frmInicio.h"

#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"

frmInicio::frmInicio(QWidget* padre) : QMainWindow(padre) {
  setObjectName(QStringLiteral("frmInicio"));
  const QString descripcion =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("//SELECT DESCRIPCION FROM {SISTEMAS} WHERE SISTEMA=") +
                                             plataforma::literalTextoSiempre(kSistema),
                                         plataforma::Valor(QString()))
          .texto();
  setWindowTitle(NombreMunicipalidad + QStringLiteral(" - ") + descripcion);
}
