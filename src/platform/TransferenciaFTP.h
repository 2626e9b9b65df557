#pragma once
// Moving one file by FTP (libcurl), either way. The transfer runs while the
// user interface keeps processing its events, ends on its own when the
// server does not answer in time, and can be cancelled from those events.
// A fetched file reaches its destination only whole: it is written beside
// it and renamed at the end. The password is sent to the server and kept
// nowhere else; no text of this class carries it.

#include <QString>

namespace plataforma {

class TransferenciaFTP {
 public:
  TransferenciaFTP();
  ~TransferenciaFTP();
  TransferenciaFTP(const TransferenciaFTP&) = delete;
  TransferenciaFTP& operator=(const TransferenciaFTP&) = delete;

  // "ftp://host" or "ftp://host:port"; the credentials go apart.
  QString URL;
  QString UserName;
  QString Password;
  // Seconds to connect, and seconds a transfer may go without data.
  int segundosConexion = 20;
  int segundosSinDatos = 60;

  // Brings `rutaRemota` (relative to the user's FTP folder) to `destino`;
  // true when the whole file arrived. On failure the destination is left as
  // it was.
  bool Traer(const QString& rutaRemota, const QString& destino);
  // Takes the workstation file `origen` to `rutaRemota`: relative to the
  // user's FTP folder, or absolute when it begins with "/". True when the
  // whole file was sent.
  bool Llevar(const QString& origen, const QString& rutaRemota);
  // Ends the transfer under way (from an event it processes) as failed.
  void Cancelar() { cancelada_ = true; }

  // The last transfer's result: 0 when it succeeded, else the transfer
  // library's error number; the text says what failed, with the server's
  // last reply code when there was one.
  int ResponseCode() const { return codigo_; }
  QString ResponseInfo() const { return texto_; }
  bool StillExecuting() const { return ejecutando_; }

 private:
  int codigo_ = 0;
  QString texto_;
  bool ejecutando_ = false;
  bool cancelada_ = false;

  struct Sesion;
  bool transferir(Sesion& s);
};

}  // namespace plataforma
