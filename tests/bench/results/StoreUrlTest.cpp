#include <gmock/gmock.h>

#include "bench/results/StoreUrl.h"
#include "tests/bench/RowName.h"

namespace kxbench::results {
namespace {

struct PasswordRow {
  const char* name;
  const char* url;
  const char* shown;
};

class StoreUrlPasswordTest : public testing::TestWithParam<PasswordRow> {};

TEST_P(StoreUrlPasswordTest, IsNotShown) { EXPECT_EQ(ReadStoreUrl(GetParam().url).shown, GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Urls, StoreUrlPasswordTest,
    testing::Values(
        PasswordRow{"None", "postgresql://kx@host/db", "postgresql://kx@host/db"},
        PasswordRow{"NoUser", "postgresql://host:5432/db", "postgresql://host:5432/db"},
        PasswordRow{"AfterTheUser", "postgresql://kx:pw@host:5432/db", "postgresql://kx:***@host:5432/db"},
        PasswordRow{"ShortScheme", "postgres://kx:pw@host/db", "postgres://kx:***@host/db"},
        PasswordRow{"WithAnAtSign", "postgresql://kx:p@w@host/db", "postgresql://kx:***@host/db"},
        PasswordRow{"WithASlash", "postgresql://kx:p/w@host/db", "postgresql://kx:***@host/db"},
        PasswordRow{"WithAQuestionMark", "postgresql://kx:p?w@host/db", "postgresql://kx:***@host/db"},
        PasswordRow{"Parameter", "postgresql://host/db?password=pw&user=kx",
                    "postgresql://host/db?password=***&user=kx"},
        PasswordRow{"LastParameter", "postgresql://host/db?user=kx&password=pw",
                    "postgresql://host/db?user=kx&password=***"},
        PasswordRow{"OfAKey", "postgresql://host/db?sslpassword=pw", "postgresql://host/db?sslpassword=***"},
        PasswordRow{"Both", "postgresql://kx:a@host/db?password=b",
                    "postgresql://kx:***@host/db?password=***"}),
    RowName<PasswordRow>);

TEST(StoreUrlTest, SecretsAreTakenOutOfTheTextsOfOthers) {
  const StoreUrl url = ReadStoreUrl("postgresql://kx:p%40ss@host/db");
  EXPECT_EQ(WithoutSecrets("cannot use p@ss\n  or p%40ss\n", url), "cannot use *** or ***");
}

TEST(StoreUrlTest, AFileOfSqliteIsNamedInWhole) {
  const StoreUrl url = ReadStoreUrl("sqlite:a b=c\".db");
  EXPECT_EQ(url.kind, StoreUrl::Kind::Sqlite);
  EXPECT_TRUE(url.file.is_absolute());
  EXPECT_EQ(url.file.filename(), "a b=c\".db");
}

TEST(StoreUrlTest, AnythingElseIsRefused) {
  for (const char* url : {"", "results.db", "sqlite:", "mysql://host/db", "postgresql:host"}) {
    EXPECT_THROW(ReadStoreUrl(url), std::runtime_error) << url;
  }
}

}  // namespace
}  // namespace kxbench::results
