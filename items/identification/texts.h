// Texts that several identification items share.
#pragma once

namespace identification {

// The static revision counter of a block: label of the counters read last, help of every counter.
inline constexpr const char* kStaticRevisionLabel = "Static Revision No.  |de|Statische Rev.-Nr.  |fr|N° de révision statique  |it|N° di revisione statica  |es|Revisión estática n°";
inline constexpr const char* kStaticRevisionHelp = "The revision level of the static data associated with the block.   The Static Revision No. is changed by the device each time data are   written to the static parameter.  |de|Der Revisionsstand von statischen Daten, die mit dem Block zusammenhängen.   Wird nach jeder Parameteränderung inkrementiert.  |fr|Date de révision des données statiques associées à un bloc. Est incrémentée   à chaque modification de paramètre.  |it|Lo stato di revisione di dati statici legati al blocco. Viene incrementato   dopo ogni modifica dei parametri.  |es|El nivel de revisión de datos estáticos relacionados con el bloque.   Se incrementa cada vez que se cambian parámetros. ";

// The software revision of the physical block, whole or character by character.
inline constexpr const char* kSoftwareRevisionLabel = "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  |es|Revisión de software";

}  // namespace identification
