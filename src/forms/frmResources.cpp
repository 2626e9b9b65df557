/*
 * Keeps one shared window that owns the button pictures and uses it to dress other windows.
 * Instancia creates it when unica() is empty, and Descargar destroys it together with its picture
 * cache. The three GetInfoResources calls differ only in the table they hand to vestir, which
 * finds each widget by object name and asks Imagen for its picture. Imagen draws through
 * IconosRecursos and keeps what it gets in pictures_. SetInfoFontControles works apart from the
 * pictures: it walks a window's descendants and restyles option buttons, frames and the label
 * array.
 */
#include "forms/frmResources.h"

#include "forms/IconosRecursos.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// The holder is a static inside a function, so it starts empty on the first call. Cargada can
// therefore ask about the window without loading it.
std::unique_ptr<frmResources>& unica() {
  static std::unique_ptr<frmResources> ventana;
  return ventana;
}

// One row of a dressing table: boton is the object name looked for in the window, fuente the name
// of the picture put on it. They differ where a button wears another picture, as CmdGrabar takes
// CmdGrabarItem in kRecursosItem.
struct Vestido {
  const char* boton;
  const char* fuente;
  const char* tooltip;  // nullptr: picture only
  bool ocultar;
};

const Vestido kRecursos[] = {
    {"CmdCerrar", "CmdCerrar", "Salir", false},
    {"CmdPrimero", "CmdPrimero", "Primero", false},
    {"CmdAnterior", "CmdAnterior", "Anterior", false},
    {"CmdSiguiente", "CmdSiguiente", "Siguiente", false},
    {"CmdUltimo", "CmdUltimo", "Ultimo", false},
    {"CmdCopiar", "CmdCopiar", "Copiar", false},
    {"CmdOrden", "CmdOrden", "Orden", false},
    {"CmdBuscar", "CmdBuscar", "Buscar", false},
    {"CmdConsultar", "CmdConsultar", "Consultar", false},
    {"CmdGrabar", "CmdGrabar", "Grabar", false},
    {"CmdCancel", "CmdCancel", "Cancelar", false},
    {"CmdAceptar", "CmdAceptar", "Aceptar", false},
    {"CmdCancelar", "CmdCancelar", "Cancelar", false},
    {"CmdAgregar", "CmdAgregar", "Agregar", false},
    {"CmdModificar", "CmdModificar", "Modificar", false},
    {"CmdBorrar", "CmdBorrar", "Borrar", false},
    {"CmdConfirmar", "CmdConfirmar", "Confirmar", false},
    {"CmdRegistrar", "CmdRegistrar", "Registrar", false},
    {"CmdImportar", "CmdImportar", "Importar", false},
    {"CmdContraerControl", "CmdContraerControl", nullptr, false},
    {"CmdExpandirControl", "CmdExpandirControl", nullptr, false},
    {"CmdImprimir", "CmdImprimir", "Imprimir", false},
    {"CmdArbol", "CmdArbol", "Arbol", false},
    {"CmdHerramientas", "CmdHerramientas", "Herramientas", true},
    {"CmdClose", "CmdClose", "Cerrar", false},
    {"CmdOpen", "CmdOpen", "Abrir", false},
    {"CmdDeshacer", "CmdDeshacer", "Restaurar", false},
    {"cmdDetalle_profundo", "cmdDetalle_profundo", "Detalle", false},
    {"CmdRefresh", "CmdRefresh", "Actualizar", false},
};

const Vestido kRecursosItem[] = {
    {"CmdCancel", "CmdCancelItem", "Salir", false},
    {"CmdGrabar", "CmdGrabarItem", "Actualizar Item", false},
    {"CmdCerrar", "CmdCerrar", "Salir", false},
    {"CmdConsultar", "CmdConsultar", "Consultar", false},
    {"CmdHerramientas", "CmdHerramientas", "Herramientas", true},
    {"CmdCopiar", "CmdCopiar", "Copiar", false},
    {"CmdClose", "CmdClose", "Cerrar", false},
    {"CmdOpen", "CmdOpen", "Abrir", false},
};

const Vestido kRecursosFiltro[] = {
    {"CmdCancel", "CmdCancelItem", "Salir", false},
    {"CmdGrabar", "CmdGrabarItem", "Actualizar Item", false},
    {"CmdCerrar", "CmdCerrar", "Cerrar", false},
    {"CmdConsultar", "CmdConsultar", "Consultar", false},
    {"CmdHerramientas", "CmdHerramientas", "Herramientas", false},
};

// Each entry on its own: a window without the button, or an image that is
// not a button, simply takes what applies to it.
template <std::size_t N>
void vestir(QWidget& frm, const Vestido (&tabla)[N], const frmResources& recursos) {
  for (const Vestido& v : tabla) {
    // findChild searches every depth, so a button inside a nested frame is found too.
    QWidget* destino = frm.findChild<QWidget*>(QLatin1String(v.boton));
    if (!destino) continue;
    const QIcon picture = recursos.Imagen(QLatin1String(v.fuente));
    if (auto* boton = qobject_cast<QAbstractButton*>(destino)) {
      // A caption gives way only to a picture: a button is never left blank.
      if (!picture.isNull()) {
        // A row without a tooltip keeps its caption beside the picture, as CmdContraerControl
        // does, because nothing else would then name the button.
        if (v.tooltip) boton->setText(QString());
        boton->setIcon(picture);
      }
    } else if (auto* imagen = qobject_cast<QLabel*>(destino)) {
      // The picture is a square on the label's shorter side, never under 16: a 40 by 24 label gets
      // 24, a 10 by 30 label gets 16.
      const int lado = std::max(16, std::min(imagen->width(), imagen->height()));
      imagen->setPixmap(picture.pixmap(lado, lado));
    }
    if (v.tooltip) destino->setToolTip(QString::fromUtf8(v.tooltip));
    if (v.ocultar) destino->setVisible(false);
  }
}

// The label array is one name for many labels ("lblLabels", or with its
// index: "lblLabels(3)", "lblLabels_3").
bool esEtiquetaDeLaVentana(const QWidget& w) {
  // The name is put in upper case before matching, so the pattern is written that way.
  // "lblLabels_3" matches, while "lblLabels3" does not, since the number needs its parentheses or
  // underscore.
  static const QRegularExpression re(QStringLiteral("^LBLLABELS(\\(\\d+\\)|_\\d+)?$"));
  return qobject_cast<const QLabel*>(&w) && re.match(w.objectName().toUpper()).hasMatch();
}

// A frame's font and colour are its caption's: what it holds keeps its own.
void fijarHeredados(QWidget& contenedor) {
  // Direct children are enough: deeper widgets inherit from a child that is now pinned.
  for (QWidget* hijo : contenedor.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Every attribute marked as its own, so nothing is taken from the frame.
    QFont f = hijo->font();
    f.setResolveMask(QFont::AllPropertiesResolved);
    hijo->setFont(f);
    QPalette p = hijo->palette();
    p.setResolveMask(~QPalette::ResolveMask(0));
    hijo->setPalette(p);
  }
}

}  // namespace

// The reference is good until Descargar, which destroys the object and its image lists. Code that
// keeps it across an unload holds a dangling reference; a QIcon already returned by value lives
// on.
frmResources& frmResources::Instancia() {
  if (!unica()) unica().reset(new frmResources());
  return *unica();
}

bool frmResources::Cargada() { return static_cast<bool>(unica()); }

void frmResources::Descargar() { unica().reset(); }

frmResources::frmResources() {
  setObjectName(QStringLiteral("frmResources"));
  setWindowTitle(QString::fromUtf8(kTitulo));
}

QIcon frmResources::Imagen(const QString& nombre) const {
  auto it = pictures_.find(nombre);
  if (it != pictures_.end()) return it->second;
  // Drawn at every size once, on first use; an unknown name is not kept.
  QIcon icono = IconosRecursos::Icono(nombre);
  if (!icono.isNull()) pictures_.emplace(nombre, icono);
  return icono;
}

const QList<QIcon>& frmResources::ListadeImagenesInicio() const {
  // The list is filled once. It has two elements even when a picture is unknown, because a null
  // icon still takes its place, so the positions hold.
  if (listaInicio_.isEmpty())
    listaInicio_ = {Imagen(QStringLiteral("CmdOrden")), Imagen(QStringLiteral("CmdHerramientas"))};
  return listaInicio_;
}

const QList<QIcon>& frmResources::Imagenes() const {
  if (imagenes_.isEmpty()) imagenes_ = {Imagen(QStringLiteral("Mostrar"))};
  return imagenes_;
}

void frmResources::GetInfoResources(QWidget& frm) const { vestir(frm, kRecursos, *this); }
void frmResources::GetInfoResourcesItem(QWidget& frm) const { vestir(frm, kRecursosItem, *this); }
void frmResources::GetInfoResourcesFiltro(QWidget& frm) const { vestir(frm, kRecursosFiltro, *this); }

void frmResources::SetInfoFontControles(QWidget& ventana, const QString& sTipoletra, int iSize,
                                        bool bNegrita) const {
  const QString familia = sTipoletra.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
                              ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                              : sTipoletra;
  // The configured colour is 0x00BBGGRR; anything else (a system colour) is
  // left as the control has it.
  const bool hayColor = ColorLabel >= 0 && ColorLabel <= 0xFFFFFF;
  // The lowest byte is red and the third is blue: 0x00C08040 gives red 0x40, green 0x80 and blue
  // 0xC0.
  const QColor color(ColorLabel & 0xFF, (ColorLabel >> 8) & 0xFF, (ColorLabel >> 16) & 0xFF);
  for (QWidget* w : ventana.findChildren<QWidget*>()) {
    const bool marco = qobject_cast<QGroupBox*>(w) != nullptr;
    if (!marco && !qobject_cast<QRadioButton*>(w) && !esEtiquetaDeLaVentana(*w)) continue;
    // This must come before the frame's own font and palette change. Afterwards the children would
    // report the inherited new values, and pinning would fix those instead of their old ones.
    if (marco) fijarHeredados(*w);
    QFont f = w->font();
    f.setPointSize(iSize);
    f.setBold(bNegrita);
    f.setFamily(familia);
    w->setFont(f);
    if (hayColor) {
      QPalette p = w->palette();
      p.setColor(QPalette::WindowText, color);
      p.setColor(QPalette::ButtonText, color);
      w->setPalette(p);
    }
  }
}
