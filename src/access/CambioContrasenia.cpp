/*
 * Changes the user's own database password. AbrirCambioContrasenia passes the task's access checks
 * and runs the window; the key filter, Verificar and CambiarClave are separate steps that need no
 * window. Verificar has to come before CambiarClave, which does not check the old password or the
 * confirmation itself. The session's ContraseniaBase is replaced only after the server has taken
 * the change.
 */
#include "access/CambioContrasenia.h"

#include "access/Despachador.h"
#include "access/FyG_NalvoDov.h"
#include "access/frmContrasenias.h"
#include "controls/CodigosTecla.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

namespace CambioContrasenia {

namespace {

const QString kTarea = QStringLiteral("CAMB_CONTRASEÑA");
constexpr int kSinAuditoria = 2;

bool esLetra(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Verificar and CambiarClave both strip with this, so the text that was compared is the text that
// gets stored.
QString sinBlancosAlFinal(QString texto) {
  while (!texto.isEmpty() && texto.back().isSpace()) texto.chop(1);
  return texto;
}

}  // namespace

// The order of the tests matters: Backspace passes before the empty-box rule could refuse it. In
// an empty box '7' gives {0, true}, a beep; after a first letter it gives {'7', false} and is
// typed. Characters that reach the last return are dropped without a sound.
Tecla FiltrarTeclaClaveNueva(int keyAscii, bool cajaVacia) {
  if (keyAscii == controles::kTeclaRetroceso) return {keyAscii, false};
  if (cajaVacia) {
    if (keyAscii == controles::kTeclaEnter) return {};
    if (!esLetra(keyAscii)) return {0, true};
  }
  if (esLetra(keyAscii) || (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '_') return {keyAscii, false};
  if (keyAscii == ' ') return {0, true};
  return {};
}

Verificacion Verificar(const QString& anterior, const QString& nueva, const QString& confirmacion,
                       const QString& claveBase) {
  // A blank new password is reported first, even when the old one is wrong as well.
  if (nueva.trimmed().isEmpty()) return Verificacion::NuevaVacia;
  // The open session keeps only the transformed password, so the typed one is transformed before
  // comparing.
  if (Func_NalvoOracle::ArmarClaveBase(anterior) != claveBase) return Verificacion::AnteriorIncorrecta;
  // "Clave1 " and "Clave1" count as equal; a difference in case or in leading blanks does not.
  if (sinBlancosAlFinal(nueva) != sinBlancosAlFinal(confirmacion)) return Verificacion::NoCoinciden;
  return Verificacion::Correcta;
}

QString TextoVerificacion(Verificacion v) {
  switch (v) {
    case Verificacion::Correcta: return {};
    case Verificacion::NuevaVacia: return QStringLiteral("La contraseña ingresada es incorrecta");
    case Verificacion::AnteriorIncorrecta: return QStringLiteral("La contraseña del Sistema es incorrecta");
    case Verificacion::NoCoinciden:
      return QStringLiteral("La contraseña nueva y su confirmación no coinciden, \nvuelva a intentarlo");
  }
  // Reached only by a value outside the enumeration.
  return {};
}

bool CambiarClave(const QString& nueva) {
  if (!ConexionPrincipal) return false;
  plataforma::CursorEspera cursor;
  const QString claveBase = Func_NalvoOracle::ArmarClaveBase(sinBlancosAlFinal(nueva));
  const QString verificador = ConexionPrincipal->verificadorClave(UsuarioActual, claveBase);
  if (verificador.isEmpty()) {
    Func_NalvoErrores::TratarErrorBase(ConexionPrincipal.get());
    return false;
  }
  // Even the verifier travels ciphered with a one-time key: a statement
  // holding it would reach the server's log (and a failed one always does).
  const auto llave = FyG_NalvoDov::PedirLlaveClave(*ConexionPrincipal, std::nullopt, std::nullopt);
  if (!llave) return false;
  // The statement carries the key's id beside the ciphered verifier, not the key itself.
  const QString sentencia = QStringLiteral("SELECT ") +
                            Func_NalvoOwner::CalificarConOwner(
                                QStringLiteral("CambiarClaveBase(") + llave->id + ',' +
                                plataforma::literalTextoSiempre(FyG_NalvoDov::CifrarConLlave(llave->llave, verificador)) +
                                ')');
  if (!FyG_Nalvo::EjecutarSQLConCommit({sentencia})) return false;
  // Must follow the commit: Verificar compares the next old password with this value, so setting
  // it earlier would make a failed change refuse the password still in force.
  ContraseniaBase = claveBase;
  return true;
}

void AbrirCambioContrasenia(const QString& titulo) {
  // The check every task window passes: the task known, the user's access,
  // its audit row and its own password.
  FyG_NalvoDov::DatosTarea tarea;
  FyG_NalvoDov::ObtenerDatosTarea(kSistema, kTarea, tarea);
  if (!tarea.existe) {
    Func_NalvoErrores::MostrarMensaje(85, {kTarea});
    return;
  }
  // Built before the permission check because AplicarPermisosForm works on the window itself; it
  // is not shown until ejecutarModal.
  frmContrasenias ventana;
  if (!titulo.isEmpty()) ventana.setWindowTitle(titulo);
  if (!FyG_NalvoDov::AplicarPermisosForm(ventana, UsuarioActual, kSistema, kTarea)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El Usuario no tiene acceso a la Tarea"),
                                           QStringLiteral("Error"));
    return;
  }
  // At this audit level no entry row is written and idEntrada stays empty.
  const QString idEntrada = tarea.nivelAuditoria == kSinAuditoria
                                ? QString()
                                : FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, kTarea, UsuarioActual);
  if (!FyG_NalvoDov::SolicitarClaveTarea(tarea.hayClave, kSistema, kTarea, tarea.nivelAuditoria, idEntrada,
                                         tarea.descripcion))
    return;
  // Blocks until the window closes, so the exit row is written after the user has finished.
  plataforma::interaccion().ejecutarModal(ventana);
  FyG_NalvoDov::RegistrarSalidaAuditoria(idEntrada, 0, 0, 0, 0);
}

// The name must match the `lanzador` text of the dispatcher's table exactly, which puts this
// behind code 150. That row has no title, so the window keeps its own.
void RegistrarEnDespachador() {
  Despachador::RegistrarLanzador(QStringLiteral("AbrirCambioContrasenia"),
                                 [](const Despachador::Pedido& p) { AbrirCambioContrasenia(p.titulo); });
}

}  // namespace CambioContrasenia
