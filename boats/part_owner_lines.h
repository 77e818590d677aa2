#pragma once

#include <QString>
#include <optional>

// What a part is a spare of, as one line of text: the engine, the drive leg or the
// secondary engine (generator) it belongs to. The part card shows each owner on a
// line of 80 characters; the parts lists show the highlighted part's engine and
// leg on lines of 100.
namespace boats {

// The owner's words as the line shows them; a secondary engine names its class
// (the kind of engine) first.
struct PartOwnerText {
    std::optional<QString> ownerClass;   // only a secondary engine has one
    QString brand;
    QString model;
    QString serial;
};

// "Marca: <brand> Modelo: <model>Nro. de Serie: <serial>", after "<class> " for a
// secondary engine: the pieces as their fields hold them (without trailing
// blanks), no separator before "Nro." (as the lines have always read), the whole
// cut to `width` characters. A blank owner leaves only the fixed words.
QString partOwnerLine(const PartOwnerText& owner, int width);

// The owner of that id, read by its key with the record buffers and reading
// positions of the tables it reads kept, so that a list painting beside an open
// form never changes what the form edits. None for id 0 or an owner not stored.
std::optional<PartOwnerText> engineOwner(qint32 engine);
std::optional<PartOwnerText> legOwner(qint32 leg);
std::optional<PartOwnerText> secondaryEngineOwner(qint32 engine);

// The two lines a parts list shows for the part in the PARTES buffer: "Datos del
// motor:" names its engine, or its secondary engine when it has one (which takes
// the engine's place); "Datos de la pata:" names its leg. An owner not stored
// leaves its line as it is (empty, or the engine's for a missing secondary engine).
struct PartOwnerLines {
    QString engine;
    QString leg;
};
PartOwnerLines partOwnerLines(int width = 100);

// The boat the part in the PARTES buffer is a spare of: its secondary engine's,
// else its engine's, else its drive leg's engine's; 0 for none (an owner taken off
// its boat, or not stored). Read with the buffers and reading positions kept.
qint64 partBoat();

} // namespace boats
