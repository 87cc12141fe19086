-- The achievements wall: no badges here, so the scene builds the wall and one badge per
-- registered achievement.
return {
  name = "achieve",
  objects = {},
}
