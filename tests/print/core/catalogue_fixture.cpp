#include "catalogue_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/sqlite_database.h"

namespace print_test {

// ASSERT_TRUE inside a helper that returns void ends only the helper, so the calling test carries
// on after a failure here unless it checks for a fatal failure itself.
void runSql(const std::filesystem::path& database, const std::string& sql) {
    platform::Result<platform::SqliteDatabase> connection =
        platform::SqliteDatabase::open(database, platform::SqliteAccess::ReadWriteCreate);
    ASSERT_TRUE(connection.ok()) << connection.error().message;
    // Fixtures need no durability; skipping the disk syncs keeps the tests fast.
    const platform::Status status =
        connection.value().execute("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;" + sql);
    ASSERT_TRUE(status.ok()) << status.error().message << " / " << status.error().detail;
}

void createSmallCatalogue(const std::filesystem::path& database) {
    // Quina has no parametros rows. The parametros_itens rows are inserted with 101 before 100, so
    // a result in ordem order differs from insertion order. id_jogo holds the loterias id: 1 for
    // Mega-Sena, 6 for Timemania.
    runSql(database, R"sql(
CREATE TABLE loterias (id INTEGER PRIMARY KEY, descricao TEXT, info TEXT, parametros_iniciais TEXT);
CREATE TABLE blocos (id INTEGER PRIMARY KEY, descricao TEXT, imagem_index INTEGER);
CREATE TABLE itens (id INTEGER PRIMARY KEY, tag TEXT, descricao TEXT, altura_mm REAL,
                    largura_mm REAL, id_bloco INTEGER);
CREATE TABLE parametros (id INTEGER PRIMARY KEY, id_bloco INTEGER, ordem INTEGER);
CREATE TABLE parametros_itens (id_parametro INTEGER, id_item INTEGER, id_jogo INTEGER);
INSERT INTO loterias VALUES
  (1, 'Mega-Sena', '{"loteria":"Mega-Sena","inicio":1,"fim":60,"dezena":6,"max":20,"formatacao":"dezenas","data_item":[]}', '[["1"],["4","5"]]'),
  (5, 'Quina', '{}', '[]'),
  (6, 'Timemania', '{"loteria":"Timemania","inicio":1,"fim":80,"dezena":10,"max":10,"formatacao":"dezenas | time","data_item":["Flamengo/RJ","São Paulo/SP"]}', '[["1"],["11"]]');
INSERT INTO blocos VALUES (1, 'Grupo Dezenas A', 3), (4, 'Marcas Fixas', 7), (11, 'Times do Coração', 9);
INSERT INTO itens VALUES
  (10, 'dz_gra_01', '01', 2.5, 4.5, 1),
  (11, 'dz_gra_02', '02', 2.5, 4.5, 1),
  (12, 'bar_1', 'Barra 1', 2, 5.25, 4),
  (20, 'time_01', 'Flamengo/RJ', 2.5, 4.5, 11),
  (21, 'time_02', 'São Paulo/SP', 2.5, 4.5, 11);
INSERT INTO parametros VALUES (100, 1, 2), (101, 1, 3), (102, 4, 1), (200, 11, 1), (201, 11, 2);
INSERT INTO parametros_itens VALUES (101, 11, 1), (100, 10, 1), (102, 12, 1), (200, 20, 6), (201, 21, 6);
)sql");
}

}  // namespace print_test
