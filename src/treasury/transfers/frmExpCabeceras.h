#pragma once
// The export headers of the transfer files (task EXP_CABECERAS, 130): per
// paying account, header and origin type, the label the bank prints and
// the name of the bank file. The transfer-order export reads them: the
// file name of a batch of the account, and the label of its OBBPJ files.
// The account must be a bank account of the working year; the file name
// and the label become file names, so neither may name a folder.

#include "treasury/common/VentanaTablaCodigos.h"

class QLineEdit;

class frmExpCabeceras : public VentanaTablaCodigos {
  Q_OBJECT

 public:
  explicit frmExpCabeceras(QWidget* padre = nullptr);

  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;

  // Whether a file name or label can be a file's name: no folder in it.
  static bool NombreDeArchivoValido(const QString& nombre);

  QLineEdit* TextfieldsDesc0 = nullptr;  // the account's name

  void CmdConsultar_Click();

 protected:
  bool ValidarAntesDeGrabar() override;
  controles::MyTextBox* CajaTrasRefresco() override;

 private:
  bool CuentaValida(bool mostrarMensaje);
};
