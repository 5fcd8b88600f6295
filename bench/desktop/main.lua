-- The yardstick of the desktop start: a trivial game, which says on its standard output when its
-- first frame has been presented, and quits. Started with "stay", it plays on until it is asked to
-- end (a signal, or a close of its window): the yardstick of the desktop program's end.
local updates = 0
local isStaying = false

function love.load(arguments)
  isStaying = arguments[1] == "stay"
end

function love.update()
  updates = updates + 1
  -- The loop draws and presents after each update, so the second comes after the first frame.
  if updates == 2 then
    print("shown")
    io.stdout:flush()
    if not isStaying then
      love.event.quit()
    end
  end
end

function love.draw()
  love.graphics.clear(0.04, 0.06, 0.19)
  love.graphics.print("Tavrel", 20, 20)
end
