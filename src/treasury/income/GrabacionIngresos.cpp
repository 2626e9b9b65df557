/*
 * Builds and runs, on the main connection, the SQL that turns an edited income document into a
 * saved one. Both saves follow one path: the caller's callback writes the master row, an added
 * document moves from its provisional key to its final number, and registration and observation
 * then use that final key before the COMMIT. The helpers only report failure; GrabarDIN and
 * GrabarREDO decide how far to roll back. The order matters, because later steps name the row by
 * the number an earlier one gave it.
 */
#include "treasury/income/GrabacionIngresos.h"

#include "forms/Func_NalvoRegistros.h"
#include "forms/Func_NalvoTextos.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/Calificar.h"

namespace Ingresos {

using Glob_QMB::interno::q;

namespace {

QString texto(const QString& valor) { return plataforma::literalTextoSiempre(valor); }

// Shared by the whole process and not cleared between saves: it changes only when GrabarREDO finds
// the typed number in use, so after a save without a clash it still holds the text of an earlier
// one.
QString querySeguimiento;

constexpr int kMensajeYaExiste = 1;

// The year is the working year, not the document's ejercicio; with 2024 the domain is
// QMB\DIN\2024. GrabarDIN builds the name once to read the number and again to advance it, so
// EjercicioActual must not change in between.
QString dominioDIN() { return QStringLiteral("QMB\\DIN\\") + QString::number(EjercicioActual); }

bool ejecutar(const QString& sql) { return FyG_Nalvo::EjecutarSQL(sql); }

// The key condition of the observation row, as the statements of the save write it.
QString condicionObservacion(const ClaveIngreso& c) {
  // Carries its own WHERE and leading space, so it is appended straight after the table name or
  // the SET list, unlike ClaveIngreso::condicion, which leaves the keyword to its user.
  return QStringLiteral(" WHERE ejercicio= ") + QString::number(c.ejercicio) + QStringLiteral("   AND docu_tipo= ") +
         texto(c.tipo) + QStringLiteral("   AND docu_nro= ") + QString::number(c.nro);
}

}  // namespace

QString ClaveIngreso::condicion() const {
  return QStringLiteral("ejercicio=") + texto(QString::number(ejercicio)) + QStringLiteral(" AND docu_tipo=") + texto(tipo) +
         QStringLiteral(" AND docu_nro=") + texto(QString::number(nro));
}

long long NuevoNroOrdenIngreso() {
  // A sequence value is not given back by a rollback, so an abandoned edit leaves a gap in the
  // internal numbers.
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT nextval(") +
                                            texto(q(QStringLiteral("nroorden_ingresos_Seq"))) +
                                            QStringLiteral(") FROM dual"))
      .texto()
      .toLongLong();
}

bool ExisteDocumento(const ClaveIngreso& clave, QString* consulta) {
  const QString sql = QStringLiteral("SELECT COUNT(1) FROM ") + q(QStringLiteral("Ingresos")) +
                      QStringLiteral("    WHERE  ejercicio=") + texto(QString::number(clave.ejercicio)) +
                      QStringLiteral(" AND  docu_tipo=") + texto(clave.tipo) + QStringLiteral(" AND  docu_nro=") +
                      texto(QString::number(clave.nro));
  const bool existe = Func_NalvoGeneral::ObtenerValorSQL(sql).texto().toLongLong() > 0;
  // The text is handed over only when the document exists; otherwise the caller's string keeps
  // what it had.
  if (existe && consulta) *consulta = sql;
  return existe;
}

bool ExisteObservacion(const ClaveIngreso& clave) {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT COUNT(1) FROM ") + q(QStringLiteral("qmb_ingresos_obse")) +
                                            QStringLiteral(" WHERE ejercicio=") + texto(QString::number(clave.ejercicio)) +
                                            QStringLiteral("    AND docu_tipo=") + texto(clave.tipo) +
                                            QStringLiteral("    AND docu_nro=") + texto(QString::number(clave.nro)))
             .texto()
             .toLongLong() > 0;
}

bool GrabarObservaciones(const ClaveIngreso& clave, const QString& textoObs, int tipoOperacion) {
  const QString tabla = q(QStringLiteral("qmb_ingresos_obse"));
  // There is no column list, so the values must stay in the table's column order: year, type,
  // number, text.
  const QString insertar = QStringLiteral(" INSERT INTO ") + tabla + QStringLiteral(" VALUES (") +
                           texto(QString::number(clave.ejercicio)) + QStringLiteral(" , ") + texto(clave.tipo) +
                           QStringLiteral(", ") + QString::number(clave.nro) + QStringLiteral(", ") + texto(textoObs) +
                           QStringLiteral(")");
  if (!textoObs.isEmpty() && tipoOperacion == 1) return ejecutar(insertar);
  if (!textoObs.isEmpty() && tipoOperacion == 2) {
    // A document added with an empty text got no row, so a later modification may have to insert
    // the first one; an UPDATE would match nothing and still count as success.
    if (!ExisteObservacion(clave)) return ejecutar(insertar);
    return ejecutar(QStringLiteral(" UPDATE ") + tabla + QStringLiteral(" SET observaciones= ") + texto(textoObs) +
                    condicionObservacion(clave));
  }
  // The row count is not looked at, so clearing the text of a document that never had a row also
  // succeeds.
  if (textoObs.isEmpty() && tipoOperacion == 2)
    return ejecutar(QStringLiteral(" DELETE FROM ") + tabla + condicionObservacion(clave));
  // Reached when a document is added without text, or with an operation other than 1 or 2: nothing
  // is written.
  return true;
}

// For DIN 15 of 2024 the arguments read (2024, 'DIN', 15, 'A',DATE '2024-03-05'). The date must be
// valid, since an invalid QDate formats as empty text and would leave DATE ''.
bool RegistrarIngreso(const ClaveIngreso& clave, QChar operacion, const QDate& fecha) {
  // The date travels as a date, never as text of the workstation's settings.
  QString llamada = QStringLiteral("//{QMB_IP_ON_LINE_REGISTRACION} (") + QString::number(clave.ejercicio) +
                    QStringLiteral(", ") + texto(clave.tipo) + QStringLiteral(", ") + QString::number(clave.nro) +
                    QStringLiteral(", '") + operacion + QStringLiteral("',DATE '") +
                    fecha.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("')");
  return FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::ASIGOWNER(llamada));
}

bool CopiarCodigoAuxiliarPorValorSecuenciaLocal(const ClaveIngreso& provisorio, long long nroOrden, long long numero,
                                                 const QString& camposMaestro) {
  if (camposMaestro.isEmpty()) {
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("Error Interno. CopiarCodigoAuxiliarPorValorSecuencia. Func_NalvoGeneral.Debe Setear la "
                             "propiedad pfbFormMaestroDetalle ");
    plataforma::interaccion().mostrarMensaje(p);
    return false;
  }
  const QString valor = QString::number(numero);
  const QString tabla = q(QStringLiteral("Ingresos"));
  const QString condicion = provisorio.condicion();
  // The list is lowered first so that docu_nro matches whatever case the controller used. The
  // final number takes that column's place, which makes the copied row differ from the provisional
  // one in its number.
  const QString campos = Func_NalvoGeneral::ReemplazarCampoPorValor(camposMaestro.toLower(), QStringLiteral("docu_nro"),
                                                                     valor, true);
  // The copy has to be the first statement of this list, because the clearing update is inserted
  // right behind it and looks the new row up by its final number. Moving provisional 7 with
  // internal number 900 to 120, the subquery finds row 120 and returns 900; run before the copy it
  // would find no row and set docu_nro_ing to NULL.
  QStringList sentencias = Func_NalvoGeneral::SentenciasCambioDeClave(
      {tabla, q(QStringLiteral("Recursos_Percibidos")), condicion, condicion, QStringLiteral("docu_nro"),
       QStringLiteral("Docu_Nro")},
      texto(valor), campos);
  // The clearing lines follow the row now stored under the final number
  // (the copy keeps the internal number, so they normally stay put).
  sentencias.insert(1, QStringLiteral("UPDATE ") + q(QStringLiteral("qmb_clering_comp")) +
                           QStringLiteral(" SET docu_nro_ing=(SELECT MAX(nro_orden) FROM ") + tabla +
                           QStringLiteral(" WHERE ejercicio=") + QString::number(provisorio.ejercicio) +
                           QStringLiteral(" AND  docu_tipo=") + texto(provisorio.tipo) + QStringLiteral(" AND  docu_nro=") +
                           valor + QStringLiteral(") WHERE ejercicio=") + QString::number(provisorio.ejercicio) +
                           QStringLiteral(" AND  docu_nro_ing=") + QString::number(nroOrden));
  // One text: the layer's statement savepoint makes it all or none.
  return ejecutar(sentencias.join(QStringLiteral(";\r")));
}

bool ActualizarDocumentoRegularizado(const ClaveIngreso& regulado, const ClaveIngreso& regulador) {
  const bool ok = FyG_Nalvo::EjecutarSQL(
      QStringLiteral("UPDATE ") + q(QStringLiteral("Ingresos")) + QStringLiteral(" SET  estado='R',  docu_tipo_regulador=") +
      texto(regulador.tipo) + QStringLiteral(",  docu_nro_regulador=") + texto(QString::number(regulador.nro)) +
      QStringLiteral("  WHERE ") + regulado.condicion() +
      // Only a document still in force: one annulled or regularised
      // meanwhile is not marked twice.
      QStringLiteral(" AND (estado IS NULL OR estado='N')"));
  // An UPDATE that matches no row still succeeds, so the count is what tells that the document was
  // in force. It must be read before any other statement runs on this connection.
  if (!ok || ConexionPrincipal->filasAfectadas() != 1) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se puede actualizar el estado del documento a regularizar"),
                                           QStringLiteral("Error"));
    return false;
  }
  return true;
}

QString ConsultaSeguimiento() { return querySeguimiento; }

namespace {

// Takes the result by value, so flags already set survive and numero stays 0. In a cancellation
// only the work done since its savepoint DIN is undone, and the surrounding transaction remains
// open.
Grabacion deshacer(Grabacion g, bool enCancelacion = false) {
  FyG_Nalvo::EjecutarSQL(enCancelacion ? QStringLiteral("ROLLBACK TO DIN") : QStringLiteral("ROLLBACK"));
  g.resultado = ResultadoGrabacion::Deshecha;
  return g;
}

}  // namespace

Grabacion GrabarDIN(const PedidoGrabacion& p) {
  Grabacion g;
  const auto fallo = [&p](Grabacion r) { return deshacer(r, p.enCancelacion); };
  // Nothing is rolled back here: the result stays Detenida and maestroFallido tells the window
  // which step stopped. GrabarREDO, in contrast, undoes the whole edit at this point.
  if (!p.actualizarMaestro()) {
    g.maestroFallido = true;
    return g;
  }
  long long numero = p.clave.nro;
  if (p.alta) {
    const QString n = Func_NalvoSecuencias::ObtenerSecuencia(
        dominioDIN(), Func_NalvoSecuencias::ModoLectura::ParaActualizarSinEspera,
        Func_NalvoSecuencias::AltaDominio{1, QStringLiteral("Nro. de DIN")});
    // No number (the domain busy with another user's save, or unusable): the
    // service said why; the edit stays as it was and may be saved again.
    if (!Func_NalvoSecuencias::EsNumeroValido(n)) return g;
    numero = n.toLongLong();
    if (!CopiarCodigoAuxiliarPorValorSecuenciaLocal(p.clave, p.nroOrden, numero, p.camposMaestro)) return fallo(g);
    // Runs after the move because the regularised document must record the final number, which is
    // unknown until the domain has been read. When modifying, regulado is ignored.
    if (p.regulado && !ActualizarDocumentoRegularizado(*p.regulado, {p.clave.ejercicio, p.clave.tipo, numero}))
      return fallo(g);
  }
  // From here on the document is named by its final number; when modifying, that is the number it
  // already had.
  const ClaveIngreso doc{p.clave.ejercicio, p.clave.tipo, numero};
  if (!RegistrarIngreso(doc, p.alta ? u'A' : u'M', p.fecha)) return fallo(g);
  if (!p.enCancelacion && !GrabarObservaciones(doc, p.observacion, p.alta ? 1 : 2)) return fallo(g);
  // A number the domain would offer again is never committed.
  if (p.alta && !Func_NalvoSecuencias::IncrementarSecuencia(dominioDIN())) return fallo(g);
  // A cancellation's DIN is committed or undone with the cancellation.
  if (!p.enCancelacion && !ejecutar(QStringLiteral("COMMIT"))) return fallo(g);
  g.resultado = ResultadoGrabacion::Grabada;
  g.numero = numero;
  return g;
}

Grabacion GrabarREDO(const PedidoGrabacion& p) {
  Grabacion g;
  // Works on g by reference, so maestroFallido set just before the call is part of the returned
  // copy.
  auto deshacerTodo = [&g] {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    plataforma::PedidoMensaje m;
    m.texto = QStringLiteral("Rollback en Ingresos");
    plataforma::interaccion().mostrarMensaje(m);
    g.resultado = ResultadoGrabacion::Deshecha;
    return g;
  };
  // Set before the lock and the master update, so that a number clash can undo both and still keep
  // what the edit wrote earlier.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT SEMAFORO"));
  if (!Bloqueos::FilaSemaforo(QStringLiteral("QMB_INGRESOS_REDO"))) return g;
  if (!p.actualizarMaestro()) {
    g.maestroFallido = true;
    return deshacerTodo();
  }
  long long numero = p.clave.nro;
  if (p.alta) {
    // Checked while the lock row is held, so two receipts being saved at once through this path
    // cannot both find the same number free.
    const ClaveIngreso tipeada{p.clave.ejercicio, p.clave.tipo, p.nroTipeado};
    if (ExisteDocumento(tipeada, &querySeguimiento)) {
      // Goes back before the message is shown, so the lock row is not held while the user reads
      // it. The provisional row written before the savepoint remains, and another number can be
      // tried.
      FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT SEMAFORO"));
      Func_NalvoErrores::MostrarMensaje(kMensajeYaExiste);
      Func_NalvoLogs::GrabarLogErrorSQL(QStringLiteral("QMB"), querySeguimiento, UltimoMensaje);
      if (SeguimientoSQL)
        Func_NalvoSeguimiento::GrabarSeguimiento(QStringLiteral("SEG"), QStringLiteral("Grabar REDO - ExisteDocumento"),
                                                 querySeguimiento);
      g.resultado = ResultadoGrabacion::NumeroUsado;
      return g;
    }
    if (!CopiarCodigoAuxiliarPorValorSecuenciaLocal(p.clave, p.nroOrden, p.nroTipeado, p.camposMaestro))
      return deshacerTodo();
    // The catalogue rows are keyed by the document number, so they would stay behind under the
    // provisional one. A document without such rows passes, as the count is not checked.
    if (!ejecutar(QStringLiteral("UPDATE ") + q(QStringLiteral("qmb_ingresos_catalogo")) +
                  QStringLiteral(" SET docu_nro=") + QString::number(p.nroTipeado) + QStringLiteral(" WHERE docu_tipo=") +
                  texto(p.clave.tipo) + QStringLiteral(" AND  docu_nro=") + texto(QString::number(p.clave.nro)) +
                  QStringLiteral(" AND  ejercicio=") + QString::number(p.clave.ejercicio)))
      return deshacerTodo();
    numero = p.nroTipeado;
  }
  const ClaveIngreso doc{p.clave.ejercicio, p.clave.tipo, numero};
  if (!RegistrarIngreso(doc, p.alta ? u'A' : u'M', p.fecha)) return deshacerTodo();
  if (!GrabarObservaciones(doc, p.observacion, p.alta ? 1 : 2)) return deshacerTodo();
  // A failed COMMIT is treated like any other failed step, so Grabada is reported only once the
  // transaction has ended well.
  if (!ejecutar(QStringLiteral("COMMIT"))) return deshacerTodo();
  g.resultado = ResultadoGrabacion::Grabada;
  g.numero = numero;
  return g;
}

}  // namespace Ingresos
