#pragma once
// Process-wide values set at start and read everywhere.

#include "platform/Conexion.h"

#include <QString>
#include <memory>

// Connections (opened at start, alive for the whole run).
extern std::unique_ptr<plataforma::Conexion> ConexionPrincipal;
extern std::unique_ptr<plataforma::Conexion> ConexionAuditoria;
extern std::unique_ptr<plataforma::Conexion> ConexionAuxiliar;

extern QString UsuarioActual;       // database user, upper case
extern QString ContraseniaBase;     // the transformed password in use; never logged or shown
extern QString CadenaConexion;      // connection description, without the password
extern QString CadenaConexionODBC;  // the same, kept for the report engine
extern QString RutaInstalacion;
extern QString VersionSistema;
extern QString UsuarioWindows;      // the workstation's OS user
extern QString NombrePC;
extern bool ModoDesarrollo;

extern QString OwnerBase;           // schema owner, resolved at login
extern int ColorLabel;              // colour of labels, frames and option buttons
extern QString RptOrganismo;
extern QString RptNombreOrg;
extern QString NombreMunicipalidad;
extern int MinutosTimerABM;
extern int CodUsuario;
extern int EjercicioActual;         // the working fiscal year
extern int EjercicioVigente;        // the fiscal year in force, fixed with EjercicioActual at start

extern bool SeguimientoSQL;
extern int TimeoutSQL;              // whole seconds
extern int UltimoErrorNativo;
extern QString UltimoMensaje;

extern QString CodFormularioActual;
extern QString TablaParametrica;    // the code table (without owner) the code-table window is to show
extern QString IdEntradaAcceso;
extern QString TareaActual;

// The system name in every access, audit and configuration row of this program.
inline const QString kSistema = QStringLiteral("Quimbalda");

// The main connection, for routines whose connection argument is optional.
plataforma::Conexion& conexionOPrincipal(plataforma::Conexion* conexion);
