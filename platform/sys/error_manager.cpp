/*
 * Turns a message number into a filled-in text, shows it through the message port and maps the
 * outcome to a Level. raise() goes through raiseWithLine(), which finds the definition, has text()
 * fill the placeholders from the object's members, and then acts by kind: a notice is shown, a
 * question returns the user's choice, a fatal message ends in the handler or in the end of the
 * process. The members are read when the message is raised, so they must be set before. The table
 * and the fatal handler are shared by the whole process.
 */
#include "error_manager.h"

#include "message_port.h"

#include <QList>

#include <cstdlib>

namespace sys {
namespace {

using K = MessageKind;

// The data layer's messages, as the users have always read them; where one named
// a table or its file, it names the records the user knows instead (the data
// layer fills in "los lugares", "las travesías"), and what was English is said in
// Spanish.
const QList<MessageDefinition> messages = {
    {1, K::Notice, "Error de Retribución",
     "Error: (%ErrorText) al intentar acceder a %File.  Regresando a ventana anterior."},
    {2, K::Notice, "Acceso Denegado",
     "No pudo obtener acceso de escritura en %File, intentante Solo-Lectura."},
    {3, K::Question, "Registro Agregado",
     "Este registro fue agregado al archivo. ¿ Desea agregar otro registro?"},
    {4, K::Notice, "Error en Agregar",
     "Un error fue experimentado durante la creación del registro. Error: %ErrorText."},
    {5, K::Notice, "¿Agregar nuevo registro?",
     "Registro no encontrado, ¿desea agregar una nuevo?"},
    {6, K::Notice, "Registro no Actualizado", "Este registro fue modificado por otra estación."},
    {7, K::Notice, "Registro no Actualizado",
     "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora. Use el botón Ditto or Ctrl+' para restaurar sus cambios."},
    {8, K::Question, "Cambios serán perdidos!", "¿Está seguro que desea cancelar?"},
    {9, K::Question, "Confirmar Borrado", "¿ Está seguro que desea eliminar el registro seleccionado?"},
    {10, K::Fatal, "Error en creación de Tabla", "Error: (%ErrorText) creando %File."},
    {11, K::Notice, "Registro no fue Borrado",
     "Un error (%ErrorText) fue experimentado al borrar de %File."},
    {12, K::Notice, "Pedido Inválido", "Esta Ficha no puede ser usada para Borrar un registro"},
    {13, K::Notice, "Error Clave Duplicada",
     "Agregar este registro crea una clave duplicada para la clave: %Message"},
    {14, K::Notice, "Error en Contenido de campo", "El valor de %Field debe existir en tabla %Message."},
    {15, K::Notice, "Error en Valor", "El valor del campo %Field debe estar en esta lista: %Message."},
    {16, K::Notice, "Error de Rango", "El valor de %Field debe ser entre %Message."},
    {17, K::Notice, "Error en Rango", "El valor de %Field debe ser menor que %Message."},
    {18, K::Notice, "Error de Rango", "El valor de %Field debe ser mayor que %Message."},
    {19, K::Notice, "Error Carga Archivo", "Archivo %File no pudo cargarse.  Error: %ErrorText."},
    {20, K::Notice, "Pedido Inválido", "Esta Ficha no puede ser usada para insertar un registro"},
    {21, K::Notice, "Transacción Cancelada",
     "Error: (%ErrorText) al intentar enmarcar una transacción sobre %File."},
    {22, K::Notice, "No hay Registros", "No hay registros disponibles para procesar."},
    {23, K::Fatal, "Error de Acceso", "El archivo de %File no pudo ser abierto.  Error: %ErrorText."},
    {24, K::Notice, "Procedimiento no definido", "El Procedimiento %Message no fue definido."},
    {25, K::Notice, "Registro no fue Actualizado",
     "Un error (%ErrorText) fue experimentado al realizar cambios en %File."},
    {26, K::Fatal, "Clave no fue reconstruida", "Error: (%ErrorText) reparando clave para %File."},
    {27, K::Notice, "Clave Inválida", "%File : Clave inválida. Clave debe ser reconstruida."},
    {28, K::Notice, "Registro NO leido",
     "Un registro bloqueado por otra terminal fue encontrado al leer %File."},
    {30, K::Notice, "Error de Integridad Referencial (Borrado)",
     "Este registro esta siendo referenciado desde %File. Este registro no puede ser eliminado mientras exista esta referencia."},
    {31, K::Notice, "Error de Integridad Referencial (Actualización)",
     "Este registro esta siendo referenciado desde %File. Los campo(s) linkeado(s) fueron configurados para que no permitan el cambio y serán vueltos a su valor original."},
    {32, K::Question, "Error AutoNumeración",
     "Los intentos para numerar automaticamente han fallado. Error: %ErrorText. ¿ Intentar nuevamente?"},
    {33, K::Question, "Error en Borrar Registro",
     "Un error fue experimentado al borrar el registro. ¿Desea intentar borrar nuevamente?"},
    {34, K::Question, "Error al Actualizar",
     "Un error se ha producido al grabar el registro. ¿Desea intentar grabarlo nuevamente?"},
    {35, K::Question, "Guardar Registro", "¿ Desea guardar los cambios a este registro?"},
    {36, K::Question, "Comienzo de Archivo",
     "El comienzo del archivo fue encontrado. ¿ Desea comenzar nuevamente desde el final del archivo?"},
    {37, K::Question, "Error Fin de Archivo",
     "El fin de Archivo fue encontrado . ¿ Desea comenzar nuevamente desde el comienzo ?"},
    {38, K::Notice, "Pedido Inválido", "Esta Ficha no puede ser usada para Actualizar un registro"},
    {39, K::Fatal, "Error de Uso", "Se ha intentado utilizar la tabla de %File antes de estar ABIERTA"},
    {40, K::Notice, "Error al Abrir Vista",
     "Error: (%ErrorText) al intentar abrir la vista (VIEW) actual. Filtros y Rangos serán ignorados."},
};

// Empty until one is set, and tested before use, since calling an empty std::function throws.
std::function<void(int, const QString&)> fatalHandler;

} // namespace

// toStdString() gives UTF-8, so what() has to be read back as UTF-8 to keep the accents of the
// text.
FatalError::FatalError(int number, const QString& text)
    : std::runtime_error(text.toStdString()), number_(number)
{
}

ErrorManager::ErrorManager() = default;

const QList<MessageDefinition>& ErrorManager::table()
{
    return messages;
}

// Searches in table order and returns the first match. The pointer leads into the constant table,
// so callers may keep it without owning it. A number that is not listed, such as 29, gives null,
// which each caller here tests before going on.
const MessageDefinition* ErrorManager::find(int number)
{
    for (const MessageDefinition& m : messages)
        if (m.number == number)
            return &m;
    return nullptr;
}

// Replaces whatever handler was set before; an empty function takes it away, and a fatal message
// then goes straight to the exit.
void ErrorManager::setFatalHandler(std::function<void(int, const QString&)> handler)
{
    fatalHandler = std::move(handler);
}

QString ErrorManager::fill(const char* text) const
{
    QString out = QString::fromUtf8(text);
    // Replacing "%File" first leaves "%Field" whole, because the two part at their fourth
    // character. Message 18 with field_ "Profundidad" and message_ "0" becomes "El valor de
    // Profundidad debe ser mayor que 0."
    out.replace(QLatin1String("%File"), file_);
    out.replace(QLatin1String("%Field"), field_);
    out.replace(QLatin1String("%Message"), message_);
    out.replace(QLatin1String("%ErrorText"), errorText_);
    // a message that begins with what it names begins with a capital ("Los
    // lugares : Clave inválida.")
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

QString ErrorManager::text(int number) const
{
    const MessageDefinition* m = find(number);
    if (!m)
        return {};
    QString out = fill(m->text);
    // Added after fill(), so the closing is appended as it stands and no placeholder is looked for
    // in it.
    if (m->kind == MessageKind::Fatal)
        out += QLatin1String(kFatalClosing);
    return out;
}

QString ErrorManager::title(int number) const
{
    const MessageDefinition* m = find(number);
    return m ? QString::fromUtf8(m->title) : QString();
}

// Shows a message of any kind as a plain notice. Taking the text from fill() rather than text()
// leaves out the fatal closing, a question gets only an OK button, and after a fatal message the
// program goes on.
Level ErrorManager::raiseAsNotice(int number)
{
    const MessageDefinition* m = find(number);
    if (!m)
        return Notify;
    messagePort().show({fill(m->text), title(number), Icon::Exclamation, Buttons::Ok});
    return Notify;
}

Level ErrorManager::raise(int number)
{
    return raiseWithLine(number, {});
}

Level ErrorManager::raiseWithLine(int number, const QString& line)
{
    const MessageDefinition* m = find(number);
    // An unlisted number shows nothing and returns the same level as a notice.
    if (!m)
        return Notify;
    // The extra line comes after a '|', and after the fatal closing too, which text() has already
    // added. An empty line leaves no '|' at the end.
    const QString shown = line.isEmpty() ? text(number) : text(number) + QLatin1Char('|') + line;
    switch (m->kind) {
    case MessageKind::Notice:
        messagePort().show({shown, title(number), Icon::Exclamation, Buttons::Ok});
        return Notify;
    case MessageKind::Question:
        // Only Yes gives Benign; any other answer counts as Cancel. For message 8, which asks
        // whether to cancel, Yes therefore returns Benign and not Cancel.
        return messagePort().show({shown, title(number), Icon::Question, Buttons::YesNo}) == Answer::Yes
            ? Benign : Cancel;
    case MessageKind::Fatal:
        messagePort().show({shown, title(number), Icon::Warning, Buttons::Ok});
        // Called once show() has returned, with the same text the box was given, extra line
        // included.
        if (fatalHandler)
            fatalHandler(number, shown);
        // Reached when there is no handler or the handler returns; one that throws leaves before
        // it. std::exit destroys static objects but does not unwind the stack, so local objects of
        // the callers are not destroyed. As it does not return, this case cannot fall through to
        // the code below.
        std::exit(EXIT_FAILURE);
    }
    // Reached only by a kind that matches none of the three cases.
    return Notify;
}

} // namespace sys
