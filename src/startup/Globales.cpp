/*
 * Defines the process-wide variables with the values they hold until start-up or login replaces
 * them, and supplies the main connection to routines called without one.
 */
#include "startup/Globales.h"

std::unique_ptr<plataforma::Conexion> ConexionPrincipal;
std::unique_ptr<plataforma::Conexion> ConexionAuditoria;
std::unique_ptr<plataforma::Conexion> ConexionAuxiliar;

QString UsuarioActual;
QString ContraseniaBase;
QString CadenaConexion;
QString CadenaConexionODBC;
QString RutaInstalacion;
QString VersionSistema;
QString UsuarioWindows;
QString NombrePC;
bool ModoDesarrollo = false;

QString OwnerBase = QStringLiteral("OWNER_NALVO");
int ColorLabel = 0;
QString RptOrganismo;
QString RptNombreOrg;
QString NombreMunicipalidad;
int MinutosTimerABM = 1;
int CodUsuario = 0;
int EjercicioActual = 0;
int EjercicioVigente = 0;

bool SeguimientoSQL = false;
int TimeoutSQL = 0;
int UltimoErrorNativo = 0;
QString UltimoMensaje;

QString CodFormularioActual;
QString TablaParametrica;
QString IdEntradaAcceso;
QString TareaActual;

// When `conexion` is null and start-up has not made the main connection yet, a default-constructed
// one is stored in ConexionPrincipal, so the reference returned has an object behind it.
plataforma::Conexion& conexionOPrincipal(plataforma::Conexion* conexion) {
  if (conexion) return *conexion;
  if (!ConexionPrincipal) ConexionPrincipal = std::make_unique<plataforma::Conexion>();
  return *ConexionPrincipal;
}
